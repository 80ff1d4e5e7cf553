// What names a folder on the host however its path is spelt (relative or
// absolute, through a symbolic link, another drive letter of the same
// Wine prefix): POSIX its device and inode number, Windows its volume's
// serial number and file index.
#pragma once

#include <cstdint>
#include <string>

namespace sh3::host {

struct FolderIdentity {
    bool known = false;  // false when the folder could not be looked at
    std::uint64_t device = 0;
    std::uint64_t id = 0;
};

FolderIdentity IdentifyFolder(const std::string& hostPath);

// The folder's full path, relative parts and (POSIX) links resolved; the
// path as given when it cannot be resolved.
std::string FullFolderPath(const std::string& hostPath);

}  // namespace sh3::host
