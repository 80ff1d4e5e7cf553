// Profile files: the procedures through which both programs read and write
// every configuration file (ReadINI, WriteINI and the write batch).
//
// Paths are Windows paths held as Windows-1252 bytes: "\" separates folders
// and a folder path ends in exactly one "\". On hosts with "/" separators and
// case-sensitive names, each component is found ignoring letter case and a
// drive path ("C:\...") is looked up through the Wine prefix's drives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sh3 {

// The file that ReadINI and WriteINI use for `file`: the name as given, with
// ".INI" appended when it holds no "." anywhere.
std::string ProfileFileName(std::string_view file);

// The value of `key` in `section` of `file`, or `defaultValue` when the file,
// section or key is missing. Values come back cut to 499 bytes. An empty key
// returns the section's key names, each followed by a NUL byte. A file name
// without any "." gets ".INI" appended.
std::string ReadINI(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view defaultValue = {});
std::string ReadINI(std::string_view file, std::string_view section, std::string_view key,
                    std::int64_t defaultValue);

// Sets `key` in `section` of `file` to `value`; an empty value deletes the
// key. A write that cannot be made (read-only file, missing folder, a file
// that exists but cannot be read, a file read earlier that is gone now, a
// line break or NUL in any argument) changes nothing and is recorded for
// TakeWriteFailures. A file that was read is never replaced by a new file,
// and a missing file is made only while no other program has made it. The file on disk
// is replaced whole, never left half-written; before the program first
// changes a file, a copy of it as it was goes to the backup folder.
void WriteINI(std::string_view file, std::string_view section, std::string_view key, std::string_view value);
void WriteINI(std::string_view file, std::string_view section, std::string_view key, std::int64_t value);

// Gathers the writes of one save into one replacement per file. While a
// batch is open, WriteINI changes the program's copy of each file and
// ReadINI sees those changes; Commit (or the end of the batch's scope)
// replaces each changed file once, leaving it byte for byte as the same
// writes made one at a time would. Should the program die before that, the
// files are as they were before the batch. A file takes all of the batch's
// writes or none: once one is refused, its other writes of the batch are
// dropped too. Each file's commit reads, merges and replaces it under an
// advisory lock, so that two programs saving it keep each other's keys.
// Batches do not nest: an inner batch joins the outer one.
class ProfileWriteBatch {
public:
    ProfileWriteBatch();
    ~ProfileWriteBatch();
    ProfileWriteBatch(const ProfileWriteBatch&) = delete;
    ProfileWriteBatch& operator=(const ProfileWriteBatch&) = delete;

    void Commit();

private:
    bool outermost_;
};

// ------------------------------------------------------------ write failures
//
// What went wrong with a write, for the message that tells the player.
enum class WriteProblem {
    ReadOnly,        // "read-only"
    NoPermission,    // "no permission"
    MissingFolder,   // "missing folder"
    DiskFull,        // "disk full"
    Unreadable,      // "could not be read": an existing file is never replaced unread
    NotAFile,        // "not a regular file": a folder, FIFO or device has the name
    InUse,           // "in use by another program"
    NameTooLong,     // "name too long"
    BadText,         // "line break or NUL in the text": refused before touching the file
    OutOfMemory,     // "not enough memory"
    Other,           // "could not be written"
    Gone,            // "no longer there": a file that was read is never made anew
    Appeared,        // "made by another program meanwhile": a new file is never put over it
    FolderVanished,  // "folder not found while saving": there now, but not for a moment
    IoError,         // "device error"
    OddLength,       // "a Unicode file of an odd number of bytes": its last byte is half a character
    NoOriginalCopy,  // "no copy of the file as it was could be kept": the player chose not to save
};

struct WriteFailure {
    std::string file;  // the file name as written (".INI" appended as WriteINI does)
    WriteProblem problem = WriteProblem::Other;
    std::string reason;  // the problem in words, as listed above
};

// The problem in words, as WriteFailure::reason holds it.
std::string DescribeWriteProblem(WriteProblem problem);

// The files that writes could not change since the last call (one entry per
// file, its first problem, in the order they failed), and forgets them. A
// save calls it after its batch's Commit (or after its last WriteINI).
std::vector<WriteFailure> TakeWriteFailures();

// Asked before a save first changes a file of which no copy as it was
// before this program's saves could be kept (the backup folder cannot be
// made, or the copy cannot be written in it): `file` as WriteINI was
// given it, `folder` the backup folder ("" when the host has none). True
// lets the save go on; false refuses the file's writes (NoOriginalCopy),
// and the next save asks again. Without a question the save goes on.
using OriginalCopyQuestion = std::function<bool(const std::string& file, const std::string& folder)>;

// Sets the question (an empty one removes it); returns the one set before.
OriginalCopyQuestion SetOriginalCopyQuestion(OriginalCopyQuestion question);

// ------------------------------------------------------- changed on disk
//
// A token for the content of a file on disk, to tell whether another
// program changed it between the program's read and its save. Equal tokens
// mean the same bytes (or both missing, or both unreadable). The program's
// own writes change the token too: a window takes it again after its save.
// Cheap while the file is unchanged (no read of the file).
struct ProfileVersion {
    enum class State : std::uint8_t { Missing, Unreadable, Present };
    State state = State::Missing;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const ProfileVersion&) const = default;
};

// The current version of `file` on disk (the file name as ReadINI takes
// it). Edits of an open ProfileWriteBatch are not on disk yet and do not
// count.
ProfileVersion ProfileFileVersion(std::string_view file);

}  // namespace sh3
