/*
 * Looks at folders through stat and realpath, both of which follow symbolic links.
 */
#include "shared/core/host/folder_identity.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace sh3::host {

FolderIdentity IdentifyFolder(const std::string& hostPath)
{
    struct stat st { };
    if (stat(hostPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string FullFolderPath(const std::string& hostPath)
{
    // Given no buffer, realpath allocates the result itself, hence the free below; a missing path
    // gives null.
    char* full = realpath(hostPath.c_str(), nullptr);
    if (!full)
        return hostPath;
    std::string path(full);
    std::free(full);
    return path;
}

}  // namespace sh3::host
