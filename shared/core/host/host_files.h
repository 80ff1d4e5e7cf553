// The host's file system, as the profile files and path helpers need it.
// One implementation for POSIX hosts, one for Windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sh3::host {

// Why a file operation failed, in the terms a player's message needs.
enum class FileError : std::uint8_t {
    None,
    NotFound,       // no such file
    MissingFolder,  // the folder to write in does not exist
    ReadOnly,       // the file is marked read-only
    NoPermission,   // the system refuses access
    InUse,          // another program holds the file locked
    NotAFile,       // a folder, FIFO, device or socket has the name
    DiskFull,       // no space left (or over quota)
    NameTooLong,
    OutOfMemory,
    IoError,  // the device reported an error
    Other,
    Exists,          // a file was made under the name meanwhile (a new file is never put over it)
    FolderVanished,  // the folder was not found while writing, though it is there
    CannotLock,      // the file system cannot lock files
};

// What tells one state of a file from another without reading it.
struct FileStamp {
    bool exists = false;
    bool isDirectory = false;
    bool isRegular = false;  // a plain file (not a folder, FIFO, device or socket)
    bool readOnly = false;   // its owner may not write it (judged from its mode bits)
    std::uint64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t fileId = 0;
    std::int64_t modified = 0;  // in the units of Now()
    std::int64_t changed = 0;   // status change (POSIX) or creation (Windows)
    // Why the state could not be taken when the name may well exist (an
    // I/O error, a refused look); None when it was taken or the name is
    // not there.
    FileError error = FileError::None;

    bool operator==(const FileStamp&) const = default;
};

// The host path for a logical path (Windows-1252 bytes, "\" or "/" as
// separators). On POSIX hosts each existing component is found ignoring
// letter case, and a drive path ("C:\...") is looked up among the Wine
// prefix's drives; components that do not exist keep the case given. A
// game file with a copy that the game reads instead (game_file_copies.h)
// is that copy.
std::string ResolvePath(std::string_view logicalPath);

#ifndef _WIN32
// ResolvePath with a drive path looked up among the drives of the given
// Wine prefix rather than of the prefix in use.
std::string ResolvePathInPrefix(const std::string& prefixFolder, std::string_view logicalPath);
#endif

// The state of the file or folder at a host path (links followed).
FileStamp StatPath(const std::string& hostPath);

// Reads the whole file. False when it cannot be read, with the reason in
// `error` when given. Anything but a regular file is refused without being
// opened, so a FIFO or a device never blocks the caller.
bool ReadWholeFile(const std::string& hostPath, std::string& content, FileError* error = nullptr);

// Replaces the file at a host path by `content`, or creates it in its
// existing folder: a temporary file in the same folder, its data flushed to
// the disk, then a rename over the target. A link stays a link and its
// final target is replaced; the target's permission bits (on Windows its
// permission list, and whether it takes its folder's), and its owner and
// group where the program may set them, are kept. A rename refused while
// another program has the file open is tried again for a few seconds, then
// fails as InUse. Temporary files of the same target left by an earlier
// save that did not finish are removed the first time a process writes the
// target. Only where no temporary file can be made or renamed there (the
// folder refuses new files, the name is too long) but the file itself may
// be written, the whole new content is written in place: its old bytes are
// first kept in a journal (SetJournalFolder), so that a write cut short by
// a crash is undone by RestoreUnfinishedWrites at the next start. Returns
// the reason on failure (FileError::None on success); on failure the file
// is unchanged.
FileError ReplaceWholeFile(const std::string& hostPath, std::string_view content);

// What a replacement may assume about the file it replaces.
enum class Replacing : std::uint8_t {
    AnyFile,       // replace the file, or create it when it is not there
    ExistingFile,  // the file was read: when it is not there, NotFound, and nothing is made
    NewFile,       // the file was not there: made only while still missing, else Exists
};

// ReplaceWholeFile for a file the caller has read or found missing.
// `wroteInPlace` tells that the file was written in place (successfully
// or not). Should an in-place write fail, its old bytes are put back
// before returning, so that no mix of old and new bytes and no padding
// stays in the file.
FileError ReplaceWholeFile(const std::string& hostPath, std::string_view content, Replacing mode,
                           bool* wroteInPlace = nullptr);

// An advisory lock on a file, held while a save reads, merges and replaces
// it, so that two programs saving the same file take turns instead of
// losing each other's keys. It is a record lock on the first byte of a lock
// file beside it, ".<name>.sh3lock" (the name as the folder spells it, in
// lower case): a file in the folder, so every spelling of the path, every
// Wine prefix and every drive letter that reaches the file reaches the
// same lock, and the host's record locks, which Wine's locks are made of,
// so the Linux and the Windows build see each other's. The game file itself
// is never held open (a rename over an open file is refused under Wine).
// Where no lock file can be made (the folder refuses new files), a record
// lock far beyond the end of the game file itself is used. Programs that do
// not lock are not held back.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits for the lock until `waitMilliseconds` have passed on the
    // clock, calling `keepWaiting` (when given) about every 20 ms while
    // another program holds it: false gives the wait up. None when held;
    // NotFound when there is no file to lock; InUse when another program
    // held it all that time or the wait was given up; CannotLock when the
    // file system cannot lock files (nothing is held).
    FileError Lock(const std::string& hostPath, int waitMilliseconds,
                   const std::function<bool()>& keepWaiting = {});
    void Unlock();

private:
    int fd_ = -1;
    void* handle_ = nullptr;
};

// Whether replacing the file would give it another owner or group that
// the program may not set back (a save by another user of a shared
// folder). On Windows also when the file's permissions cannot be read, so
// that the file replacing it takes its folder's. One look at the file.
bool ReplacingChangesOwner(const std::string& hostPath);

// The folder that holds the journals of in-place writes (made on demand);
// "" restores the default, "<data folder>/sh3tools/journal". Returns the
// folder set before.
std::string SetJournalFolder(std::string hostPath);

// Puts back the old bytes of each in-place write that did not finish (the
// program was ended or the machine stopped during it), as its journal kept
// them, and removes the journal. A file whose lock another program holds
// is left for later. Returns the host paths of the files put back.
std::vector<std::string> RestoreUnfinishedWrites();

// Renames a file to a name that must not exist yet. None on success;
// Exists when the name is taken.
FileError RenameToNewName(const std::string& from, const std::string& to);

// The folder that keeps copies of files as they were before this program
// first changed them; "" when the host cannot say. Linux:
// $XDG_DATA_HOME/sh3tools/backups (default ~/.local/share); Windows:
// %LOCALAPPDATA%\sh3tools\backups. Created on demand by the caller.
std::string BackupFolder();

// Creates a folder and its missing parents. False when it cannot.
bool MakeFolders(const std::string& hostPath);

// The names in a folder (without "." and ".."); empty when it cannot be
// listed.
std::vector<std::string> ListFolder(const std::string& hostPath);

// Removes a file; false when it cannot.
bool RemoveFile(const std::string& hostPath);

// Writes a new file (failing when it exists) with `content`, flushed.
FileError WriteNewFile(const std::string& hostPath, std::string_view content);

// Change notification for files that the program keeps copies of. A
// watch is set on a file (and its folder); Changed() then tells whether
// anything may have changed it since the watch was set, and keeps saying
// so until the watch is set again. Where the host or the file system
// cannot notify reliably (network file systems; on Windows also a file
// with further hard links or a reparse point), Watch returns false and
// the caller must check the file itself. On Windows a watch holds the
// file's folder open (a folder removed meanwhile goes when Stop closes
// it), so a watch is best kept only while it saves work.
class FileWatch {
public:
    FileWatch() = default;
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Starts (or restarts after a replace) watching the file. True when the
    // watch is reliable.
    bool Watch(const std::string& hostPath);
    // True when a change may have happened since the last Watch.
    bool Changed();
    void Stop();

private:
    bool active_ = false;
    int fileWatch_ = -1;      // POSIX: the watch of the file itself
    int folderWatch_ = -1;    // POSIX: the watch of its folder
    void* handle_ = nullptr;  // Windows: the folder's change-notification handle
    std::string name_;        // the file's name in its folder
    std::uint64_t seen_ = 0;
};

// The current time in the units of FileStamp::modified.
std::int64_t Now();

// How far apart two file times must be to be told apart on any file system
// the game may sit on (FAT keeps two-second steps).
std::int64_t TimestampGrain();

// The folder of the running executable (logical form, no trailing
// separator), or "" when the host cannot say.
std::string ExecutableFolder();

}  // namespace sh3::host
