#include "shared/core/profile/profile_backup.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unordered_set>
#include <utility>
#include <vector>

#include "shared/core/host/folder_of.h"
#include "shared/core/host/host_files.h"
#include "shared/core/text/letter_case.h"

namespace sh3 {
namespace {

struct BackupState {
    std::string root;  // "" : the host's default
    std::unordered_set<std::string> done;
};

BackupState& State()
{
    static BackupState state;
    return state;
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string NameOf(const std::string& path)
{
    const auto sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// The nearest folder above the file (at most four levels up) that holds
// the game's executable; the file's own folder when there is none.
std::string GameFolderOf(const std::string& hostPath)
{
    std::string folder = FolderOf(hostPath);
    std::string candidate = folder;
    for (int level = 0; level < 4; ++level) {
        for (const std::string& name : host::ListFolder(candidate))
            if (EqualIgnoringAsciiCase(name, "sh3.exe"))
                return candidate;
        const std::string up = FolderOf(candidate);
        if (up == candidate || up == ".")
            break;
        candidate = up;
    }
    return folder;
}

std::uint32_t Fnv1a(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::string LocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
#ifdef _WIN32
    localtime_s(&parts, &now);
#else
    localtime_r(&now, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &parts);
    return text;
}

}  // namespace

void BackUpBeforeFirstChange(const std::string& hostPath, std::string_view content)
{
    BackupState& state = State();
    if (!state.done.insert(hostPath).second)
        return;
    const std::string root = state.root.empty() ? host::BackupFolder() : state.root;
    if (root.empty())
        return;

    const std::string game = GameFolderOf(hostPath);
    std::string relative = hostPath.substr(std::min(hostPath.size(), game.size() + 1));
    std::replace_if(relative.begin(), relative.end(), IsSeparator, '_');
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(Fnv1a(game)));
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    const std::string folder = root + separator + NameOf(game) + "-" + tag;
    if (!host::MakeFolders(folder))
        return;

    // Several copies within one second are numbered after the last one, so
    // that their names keep sorting by time.
    const std::string stem = relative + "." + LocalTime();
    int last = 0;
    for (const std::string& name : host::ListFolder(folder)) {
        if (name.compare(0, stem.size(), stem) != 0)
            continue;
        const std::string rest = name.substr(stem.size());
        if (rest == ".bak")
            last = std::max(last, 1);
        else if (rest.size() > 5 && rest[0] == '_')
            last = std::max(last, std::atoi(rest.c_str() + 1));
    }
    for (int n = last + 1; n <= last + 5; ++n) {
        char suffix[16] = "";
        if (n > 1)
            std::snprintf(suffix, sizeof suffix, "_%03d", n);
        const std::string path = folder + separator + stem + suffix + ".bak";
        if (host::WriteNewFile(path, content) == host::FileError::None)
            break;
    }

    // Keep the newest backups of this file; their names sort by time.
    std::vector<std::string> kept;
    const std::string prefix = relative + ".";
    for (const std::string& name : host::ListFolder(folder)) {
        const std::size_t end = prefix.size() + 19;  // the time's last character, plus one
        if (name.size() < end + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".bak") != 0)
            continue;
        const bool timed = std::isdigit(static_cast<unsigned char>(name[prefix.size()])) &&
            name[prefix.size() + 4] == '-' && (name.size() == end + 4 || name[end] == '_');
        if (timed)
            kept.push_back(name);
    }
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + kBackupsKept < kept.size(); ++i)
        host::RemoveFile(folder + separator + kept[i]);
}

std::string SetBackupRoot(std::string hostPath)
{
    return std::exchange(State().root, std::move(hostPath));
}

void ForgetBackups()
{
    State().done.clear();
}

}  // namespace sh3
