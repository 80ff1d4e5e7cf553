// Saves keys into one profile file, each key its own save as a tool's Save
// makes it (read, merge and replace under the file's lock): run by the
// tests that start several such programs at once, from both builds, on
// one file.
// usage: profile_writer FILE SECTION COUNT
// Writes key k<i> = <i> into SECTION for i = 0 .. COUNT-1; exits 1 when a
// save failed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/core/host/host_files.h"
#include "shared/core/profile/profile_functions.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: profile_writer FILE SECTION COUNT\n");
        return 2;
    }
    const std::string file = argv[1];
    const std::string section = argv[2];
    const int count = std::atoi(argv[3]);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        sh3::ProfileWriteBatch batch;
        sh3::WriteINI(file, section, "k" + std::to_string(i), std::to_string(i));
        batch.Commit();
        for (const sh3::WriteFailure& failure : sh3::TakeWriteFailures()) {
            std::fprintf(stderr, "%s: %s\n", failure.file.c_str(), failure.reason.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
