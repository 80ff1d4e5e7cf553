// Special shell folders on hosts where the game runs under Wine: the
// documents folder is the one the game sees in the Wine prefix in use, read
// from the prefix's registry as Wine's shell resolves it; without a prefix,
// the desktop's documents folder.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "shared/core/host/host_files.h"
#include "shared/core/host/wine_prefix.h"
#include "shared/core/host/wine_registry_file.h"
#include "shared/core/special_folder/special_folder.h"
#include "shared/core/text/letter_case.h"
#include "shared/core/text/trim.h"

namespace sh3 {
namespace {

constexpr std::string_view kExplorerKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
constexpr std::string_view kProfileKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\"
                                         "S-1-5-21-0-0-0-1000";
constexpr std::string_view kProfileVariable = "%USERPROFILE%";

// The environment variable's value, "" when it is unset.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A REG_SZ or REG_EXPAND_SZ value of a registry file's text as UTF-8
// text; nothing when it is missing, empty or of another type.
std::optional<std::string> TextValue(std::string_view fileText, std::string_view key, std::string_view name)
{
    const wine::RegistryLookup lookup = wine::FindRegistryValue(fileText, key, name);
    if (!lookup.value || (lookup.value->type != wine::kRegSz && lookup.value->type != wine::kRegExpandSz))
        return std::nullopt;
    std::string text = wine::StoredTextAsUtf8(lookup.value->bytes);
    if (text.empty())
        return std::nullopt;
    return text;
}

// The Unix user name that Wine names the prefix's profile folder after.
std::string UnixUserName()
{
    std::string name = Environment("USER");
    if (name.empty())
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
            name = entry->pw_name;
    return name.empty() ? "wine" : name;
}

// The prefix's %USERPROFILE%, found where Wine's shell looks for it.
std::string UserProfile(const std::string& prefix, std::string_view userReg)
{
    if (auto profile = TextValue(userReg, "Volatile Environment", "USERPROFILE"))
        return *profile;
    std::string systemReg;
    if (host::ReadWholeFile(prefix + "/system.reg", systemReg))
        if (auto profile = TextValue(systemReg, kProfileKey, "ProfileImagePath"))
            return *profile;
    return "C:\\users\\" + UnixUserName();
}

// The path with every %USERPROFILE% replaced (the name in any letter case);
// nothing when another variable is left unexpanded.
std::optional<std::string> ExpandProfile(std::string path, const std::string& prefix,
                                         std::string_view userReg)
{
    std::optional<std::string> profile;
    for (std::size_t at = path.find('%'); at != std::string::npos; at = path.find('%', at)) {
        if (!StartsWithIgnoringAsciiCase(std::string_view(path).substr(at), kProfileVariable))
            return std::nullopt;
        if (!profile)
            profile = UserProfile(prefix, userReg);
        path.replace(at, kProfileVariable.size(), *profile);
        at += profile->size();
    }
    return path;
}

// A Windows folder path without trailing backslashes (a drive's root keeps its own).
std::string WithoutTrailingBackslash(std::string path)
{
    while (path.size() > 1 && path.back() == '\\' && !(path.size() == 3 && path[1] == ':'))
        path.pop_back();
    return path;
}

// The Documents folder of the Wine prefix in use as a Windows path, or "".
std::string PrefixDocumentsFolder()
{
    const std::string prefix = wine::PrefixFolder();
    std::string userReg;
    if (prefix.empty() || !host::ReadWholeFile(prefix + "/user.reg", userReg))
        return {};
    const std::string explorer(kExplorerKey);
    if (auto personal = TextValue(userReg, explorer + "User Shell Folders", "Personal"))
        if (auto expanded = ExpandProfile(*personal, prefix, userReg))
            return WithoutTrailingBackslash(*expanded);
    if (auto personal = TextValue(userReg, explorer + "Shell Folders", "Personal"))
        return WithoutTrailingBackslash(*personal);
    return {};
}

// XDG_DOCUMENTS_DIR of the desktop's user-dirs.dirs ("/..." or "$HOME/..."),
// else $HOME/Documents; a host path (UTF-8).
std::string DesktopDocumentsFolder(const std::string& home)
{
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    std::string folder = home + "/Documents";
    std::string dirs;
    if (host::ReadWholeFile(config + "/user-dirs.dirs", dirs)) {
        std::size_t start = 0;
        while (start < dirs.size()) {
            std::size_t end = dirs.find('\n', start);
            if (end == std::string::npos)
                end = dirs.size();
            std::string_view line(dirs.data() + start, end - start);
            start = end + 1;
            line = TrimEnd(TrimStart(line), " \t\r");
            constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
            if (!line.starts_with(kKey))
                continue;
            line.remove_prefix(kKey.size());
            if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
                line = line.substr(1, line.size() - 2);
            if (line.starts_with("$HOME/"))
                folder = home + std::string(line.substr(5));
            else if (line.starts_with("/"))
                folder = std::string(line);
        }
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace

std::string GetSpecialFolder(std::int32_t folderId)
{
    if (folderId != CSIDL_PERSONAL_FOLDER)
        return {};
    try {
        if (std::string folder = PrefixDocumentsFolder(); !folder.empty())
            return folder;
        const std::string home = Environment("HOME");
        if (home.empty())
            return {};
        return DesktopDocumentsFolder(home);
    } catch (...) {
        return {};
    }
}

}  // namespace sh3
