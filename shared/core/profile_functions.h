// Profile files: the procedures through which both programs read and write
// every configuration file (ReadINI, WriteINI and the write batch).
//
// Paths are Windows paths held as Windows-1252 bytes: "\" separates folders
// and a folder path ends in exactly one "\". On hosts with "/" separators and
// case-sensitive names, each component is found ignoring letter case and a
// drive path ("C:\...") is looked up through the Wine prefix's drives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sh3 {

// The value of `key` in `section` of `file`, or `defaultValue` when the file,
// section or key is missing. Values come back cut to 499 bytes. An empty key
// returns the section's key names, each followed by a NUL byte. A file name
// without any "." gets ".INI" appended.
std::string ReadINI(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view defaultValue = {});
std::string ReadINI(std::string_view file, std::string_view section, std::string_view key,
                    std::int64_t defaultValue);

// Sets `key` in `section` of `file` to `value`; an empty value deletes the
// key. Refused writes (read-only file, missing folder, a line break or NUL
// in any argument) are lost silently. The file on disk is only ever
// replaced whole, never left half-written.
void WriteINI(std::string_view file, std::string_view section, std::string_view key, std::string_view value);
void WriteINI(std::string_view file, std::string_view section, std::string_view key, std::int64_t value);

// Gathers the writes of one save into one replacement per file. While a
// batch is open, WriteINI changes the program's copy of each file and
// ReadINI sees those changes; Commit (or the end of the batch's scope)
// replaces each changed file once, leaving it byte for byte as the same
// writes made one at a time would. Should the program die before that, the
// files are as they were before the batch. Batches do not nest: an inner
// batch joins the outer one.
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

}  // namespace sh3
