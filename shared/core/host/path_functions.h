// The path helpers: PathExists, AddBackslash and AppFolder. Paths are
// Windows paths held as Windows-1252 bytes; a folder path ends in one "\".
#pragma once

#include <string>
#include <string_view>

namespace sh3 {

// True when the file or folder exists; a path ending in "\" must be a folder.
bool PathExists(std::string_view path);

// The path trimmed of spaces, ending in exactly one "\".
std::string AddBackslash(std::string_view path);

// The folder of the running program's executable, ending in "\".
std::string AppFolder();

// A path as messages show it to the player, in the way the system writes
// paths: on hosts with "/" separators a path of the host's own file system
// ("/home/...") gets "/" throughout; Windows paths ("C:\...") stay as
// they are.
std::string DisplayPath(std::string_view path);

}  // namespace sh3
