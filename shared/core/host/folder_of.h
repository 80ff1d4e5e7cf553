// The folder that holds a host path.
#pragma once

#include <string>
#include <string_view>

namespace sh3 {

// Everything before the path's last separator ("/", and on Windows also
// "\"); the root itself for a file in the root; "." for a bare name.
inline std::string FolderOf(std::string_view hostPath)
{
#ifdef _WIN32
    constexpr std::string_view kSeparators = "\\/";
#else
    constexpr std::string_view kSeparators = "/";
#endif
    const auto sep = hostPath.find_last_of(kSeparators);
    if (sep == std::string_view::npos)
        return ".";
    return std::string(hostPath.substr(0, sep == 0 ? 1 : sep));
}

}  // namespace sh3
