// The host's change notification as the profile layer uses it: set on a
// file, it reports every way another program can change the file, ignores
// the program's own reads, and stays reported until set again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "shared/core/host/host_files.h"
#include "shared/testing/temp_folder.h"

namespace sh3 {
namespace {

using testing::TempFolder;

// A host path as the host functions take it: UTF-8.
std::string HostPath(const TempFolder& dir, const char* relative)
{
    const std::u8string path = dir.Host(relative).u8string();
    return std::string(path.begin(), path.end());
}

// The system's notice of a change may come a moment after the change
// (under wine the wineserver takes it from inotify in its own time): asks
// until it comes, for five seconds at most.
bool ReportedSoon(host::FileWatch& watch)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!watch.Changed()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct WatchedChange {
    const char* name;
    void (*change)(const TempFolder& dir);
};

class FileWatchTest : public ::testing::TestWithParam<WatchedChange> { };

TEST_P(FileWatchTest, ReportsTheChangeUntilSetAgain)
{
    TempFolder dir;
    dir.Write("game/f.cfg", "[S]\r\nK=0\r\n");
    const std::string path = HostPath(dir, "game/f.cfg");
    host::FileWatch watch;
    ASSERT_TRUE(watch.Watch(path)) << "a file on a local disk is watched";
    std::string content;
    ASSERT_TRUE(host::ReadWholeFile(path, content));
    EXPECT_EQ(host::StatPath(path).size, content.size());
    EXPECT_FALSE(watch.Changed()) << "reading the file is no change";

    GetParam().change(dir);
    EXPECT_TRUE(ReportedSoon(watch));
    EXPECT_TRUE(watch.Changed()) << "reported until the watch is set again";
    if (host::StatPath(path).exists) {
        ASSERT_TRUE(watch.Watch(path));
        EXPECT_FALSE(watch.Changed());
    }
    watch.Stop();
    EXPECT_TRUE(watch.Changed()) << "a stopped watch proves nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FileWatchTest,
    ::testing::Values(
        WatchedChange{"RewrittenSameSize",
                      [](const TempFolder& d) { d.Write("game/f.cfg", "[S]\r\nK=1\r\n"); }},
        WatchedChange{"Appended",
                      [](const TempFolder& d) { d.Write("game/f.cfg", "[S]\r\nK=0\r\nL=1\r\n"); }},
        WatchedChange{"ReplacedByRename",
                      [](const TempFolder& d) {
                          d.Write("game/new.tmp", "[S]\r\nK=2\r\n");
                          std::filesystem::rename(d.Host("game/new.tmp"), d.Host("game/f.cfg"));
                      }},
        WatchedChange{"ReplacedThroughTheHost",
                      [](const TempFolder& d) {
                          ASSERT_EQ(host::ReplaceWholeFile(HostPath(d, "game/f.cfg"), "[S]\r\nK=3\r\n"),
                                    host::FileError::None);
                      }},
        WatchedChange{"Removed", [](const TempFolder& d) { std::filesystem::remove(d.Host("game/f.cfg")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileWatchTest, WatchesNothingThatIsNotAFile)
{
    TempFolder dir;
    dir.MakeFolder("game");
    host::FileWatch watch;
    EXPECT_FALSE(watch.Watch(HostPath(dir, "game/missing.cfg")));
    EXPECT_TRUE(watch.Changed());
}

#ifdef _WIN32
// A file that another name in another folder also reaches can change
// without a notice in its own folder: the caller must compare its bytes.
TEST(FileWatchTest, RefusesAFileWithAnotherLink)
{
    TempFolder dir;
    dir.Write("game/f.cfg", "[S]\r\nK=0\r\n");
    std::filesystem::create_hard_link(dir.Host("game/f.cfg"), dir.Host("other.cfg"));
    host::FileWatch watch;
    EXPECT_FALSE(watch.Watch(HostPath(dir, "game/f.cfg")));
    EXPECT_TRUE(watch.Changed());
}
#endif

}  // namespace
}  // namespace sh3
