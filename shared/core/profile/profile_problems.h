// Game files that cannot be used as they are, said when a window starts
// rather than at its first save: a folder or a FIFO under the file's name,
// an empty file, one that is not text, one that could not be read, and any
// read that failed while the window loaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/host/host_files.h"

namespace sh3 {

// A read of a file that failed (the file not being there is no failure).
struct ReadFailure {
    std::string file;  // as ReadINI was given it (".INI" appended as it does)
    host::FileError error = host::FileError::Other;
};

enum class FileTrouble { Missing, Folder, NotAFile, Empty, NotText, Unreadable };

struct FileProblem {
    std::string file;
    std::string reason;  // in words: "is a folder", "is empty", ...
};

// The reads through ReadINI that failed since the last call, and forgets
// them. A window takes them before it loads (to start afresh) and after.
std::vector<ReadFailure> TakeReadFailures();

// How many reads of `file` (the name as ReadINI takes it) have failed in
// this run, whether or not taken: a window compares the count before and
// after it reads what it shows, to know whether it read the file whole.
std::uint64_t ReadFailuresOf(std::string_view file);

// Of `files`, those that cannot be used, with the reason; then every read
// failure since the last TakeReadFailures, for a file not named already.
std::vector<FileProblem> UnusableFiles(const std::vector<std::string>& files);

// One message naming each such file and why; "" when there is none.
std::string UnusableFilesMessage(const std::vector<FileProblem>& problems);

}  // namespace sh3
