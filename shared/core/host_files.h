// The host's file system, as the profile files and path helpers need it.
// One implementation for POSIX hosts, one for Windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sh3::host {

// What tells one state of a file from another without reading it.
struct FileStamp {
    bool exists = false;
    bool isDirectory = false;
    bool readOnly = false;  // its owner may not write it (judged from its mode bits)
    std::uint64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t fileId = 0;
    std::int64_t modified = 0;  // in the units of Now()
    std::int64_t changed = 0;   // status change (POSIX) or creation (Windows)

    bool operator==(const FileStamp&) const = default;
};

// The host path for a logical path (Windows-1252 bytes, "\" or "/" as
// separators). On POSIX hosts each existing component is found ignoring
// letter case, and a drive path ("C:\...") is looked up among the Wine
// prefix's drives; components that do not exist keep the case given.
std::string ResolvePath(std::string_view logicalPath);

// The state of the file or folder at a host path (links followed).
FileStamp StatPath(const std::string& hostPath);

// Reads the whole file. False when it cannot be read.
bool ReadWholeFile(const std::string& hostPath, std::string& content);

// Replaces the file at a host path by `content`, or creates it in its
// existing folder: a temporary file in the same folder, then a rename over
// the target. A link stays a link and its final target is replaced; the
// target's permission bits are kept. False, with nothing changed, when the
// file is read-only, its folder is missing, or any step fails.
bool ReplaceWholeFile(const std::string& hostPath, std::string_view content);

// The current time in the units of FileStamp::modified.
std::int64_t Now();

// How far apart two file times must be to be told apart on any file system
// the game may sit on (FAT keeps two-second steps).
std::int64_t TimestampGrain();

// The folder of the running executable (logical form, no trailing
// separator), or "" when the host cannot say.
std::string ExecutableFolder();

}  // namespace sh3::host
