// PathExists, AddBackslash and AppFolder.
#include <string>

#include "shared/core/host/host_files.h"
#include "shared/core/host/host_test_hooks.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/text/trim.h"

namespace sh3 {
namespace {
// Holds the one override text that OverrideAppFolder writes and AppFolder reads; empty means no
// override is set. As a function-local static it is built on the first call, whichever caller
// comes first.
std::string& AppFolderOverride()
{
    static std::string folder;
    return folder;
}
}  // namespace

bool PathExists(std::string_view path)
{
    if (path.empty())
        return false;
    // Wildcards would make the listing match other names.
    if (path.find_first_of("*?") != std::string_view::npos)
        return false;
    const bool folder = path.back() == '\\';
    std::string_view name = path;
    if (folder) {
        // Strips every trailing backslash but a lone one, so "C:\Games\\" is looked up as
        // "C:\Games" and then has to be a directory.
        while (name.size() > 1 && name.back() == '\\')
            name.remove_suffix(1);
        // A bare drive ("C:") means its root.
        if (name.size() == 2 && name[1] == ':')
            return host::StatPath(host::ResolvePath(std::string(name) + "\\")).isDirectory;
    }
    const host::FileStamp stamp = host::StatPath(host::ResolvePath(name));
    return folder ? stamp.exists && stamp.isDirectory : stamp.exists;
}

std::string AddBackslash(std::string_view path)
{
    const bool endsInBackslash = !path.empty() && path.back() == '\\';
    std::string result(Trim(path, " "));
    if (!endsInBackslash)
        result += '\\';
    while (result.size() >= 2 && result[result.size() - 1] == '\\' && result[result.size() - 2] == '\\')
        result.pop_back();
    return result;
}

std::string AppFolder()
{
    if (!AppFolderOverride().empty())
        return AppFolderOverride();
    return AddBackslash(host::ExecutableFolder());
}

std::string DisplayPath(std::string_view path)
{
    std::string shown(path);
#ifndef _WIN32
    // Only a leading "/" marks a host path: "/home/a\b" becomes "/home/a/b", while "C:\a" keeps
    // its backslash.
    if (!shown.empty() && shown.front() == '/')
        for (char& c : shown)
            if (c == '\\')
                c = '/';
#endif
    return shown;
}

namespace testing {
void OverrideAppFolder(std::string folder)
{
    AppFolderOverride() = std::move(folder);
}
}  // namespace testing

}  // namespace sh3
