// The write of a file where it is, for a folder that refuses new files,
// made undoable as a rollback journal makes it: the old bytes are kept in
// a journal file in the program's own data folder before the first byte
// changes, the journal goes once the write is done, and a journal found at
// the next start puts the old bytes back. Used by host_files_*.cpp only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shared/core/host/host_files.h"

namespace sh3::host {

// What one platform's plain overwrite needs to be told and tells.
struct Overwrite {
    // Called with the old bytes once they are read and any room the new
    // content needs is claimed, before the first byte changes; a failure it
    // returns ends the write there, with nothing changed.
    std::function<FileError(std::string_view old)> beforeChange;
    // Set when the write failed after a change and the old bytes could not
    // all be put back.
    bool torn = false;
};

// The platform's plain overwrite (host_files_posix.cpp,
// host_files_win32.cpp): the whole content written over the file from its
// start, cut to size and flushed; should any step fail after a change, the
// old bytes are written back before returning. Never grows the file ahead
// of the bytes written.
FileError OverwriteFile(const std::string& target, std::string_view content, Overwrite& overwrite);

// Makes a rename in `folder` last through a power cut (POSIX: the folder
// is flushed; Windows renames write through).
void SyncFolder(const std::string& folder);

// The journal folder when none is set: beside the backups folder.
std::string DefaultJournalFolder();

// OverwriteFile with the old bytes kept in a journal first.
FileError WriteInPlace(const std::string& target, std::string_view content);

}  // namespace sh3::host
