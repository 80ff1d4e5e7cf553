#include "shared/core/profile/profile_backup.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shared/core/host/folder_identity.h"
#include "shared/core/host/folder_of.h"
#include "shared/core/host/game_file_copies.h"
#include "shared/core/host/host_files.h"
#include "shared/core/text/letter_case.h"

namespace sh3 {
namespace {

struct BackupState {
    std::string root;                                   // "" : the host's default
    std::unordered_map<std::string, std::string> done;  // file -> this run's copy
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

// The folder that keeps the game folder's backups: the one under `root`
// tagged with the game folder's identity, else one of an earlier version
// tagged with the hash of the path as spelt now (renamed to the new tag),
// else a new one named after the game folder.
std::string BackupFolderOf(const std::string& root, char separator, const std::string& game)
{
    char pathTag[16];
    std::snprintf(pathTag, sizeof pathTag, "%08x", static_cast<unsigned>(Fnv1a(game)));
    const std::string byPath = root + separator + NameOf(game) + "-" + pathTag;
    const host::FolderIdentity identity = host::IdentifyFolder(game);
    if (!identity.known)
        return byPath;
    char tag[24];
    std::snprintf(
        tag, sizeof tag, "%08x%08x", static_cast<unsigned>(identity.device & 0xFFFFFFFFu),
        static_cast<unsigned>(Fnv1a(std::to_string(identity.device) + ":" + std::to_string(identity.id))));
    const std::string ending = std::string("-") + tag;
    for (const std::string& name : host::ListFolder(root))
        if (name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0 &&
            host::StatPath(root + separator + name).isDirectory)
            return root + separator + name;
    std::string name = NameOf(host::FullFolderPath(game));
    if (name.empty() || name == "." || name == "..")
        name = NameOf(game);
    const std::string folder = root + separator + name + ending;
    if (host::StatPath(byPath).isDirectory)
        host::RenameToNewName(byPath, folder);
    return folder;
}

// The time in UTC, which no change of summer time or time zone turns back.
std::string UtcTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &now);
#else
    gmtime_r(&now, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%SZ", &parts);
    return text;
}

// Writes a copy under a temporary name, then gives it `finalPath`, which
// must not exist yet: a copy is complete or absent.
bool WriteCopy(const std::string& folder, char separator, const std::string& relative,
               const std::string& finalPath, std::string_view content)
{
    static unsigned counter = 0;
    const std::string partial = folder + separator + relative + ".t" + std::to_string(host::Now()) + "-" +
        std::to_string(counter++) + ".partial";
    if (host::WriteNewFile(partial, content) != host::FileError::None)
        return false;
    if (host::RenameToNewName(partial, finalPath) == host::FileError::None)
        return true;
    host::RemoveFile(partial);
    return false;
}

// Partial copies of the file left by a save that was killed while making
// one; those of the last minute may still be being written.
void RemoveLeftovers(const std::string& folder, char separator, const std::string& relative)
{
    const std::string prefix = relative + ".t";
    for (const std::string& name : host::ListFolder(folder)) {
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < 8 ||
            name.compare(name.size() - 8, 8, ".partial") != 0)
            continue;
        const std::string path = folder + separator + name;
        const host::FileStamp stamp = host::StatPath(path);
        if (stamp.exists && stamp.modified + 60 * host::TimestampGrain() / 3 < host::Now())
            host::RemoveFile(path);
    }
}

}  // namespace

BackupResult BackUpBeforeFirstChange(const std::string& hostPath, std::string_view content)
{
    BackupState& state = State();
    const auto [entry, first] = state.done.try_emplace(hostPath);
    BackupResult result;
    if (!first) {
        result.copy = entry->second;
        return result;
    }
    const std::string root = state.root.empty() ? host::BackupFolder() : state.root;
    if (root.empty()) {
        result.originalKept = false;
        return result;
    }

    // A copy that the game reads in place of a game file is kept as that
    // game file.
    const std::string gameFile = host::OriginalOfCopy(hostPath);
    const std::string game = GameFolderOf(gameFile);
    std::string relative = gameFile.substr(std::min(gameFile.size(), game.size() + 1));
    std::replace_if(relative.begin(), relative.end(), IsSeparator, '_');
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    const std::string folder =
        host::MakeFolders(root) ? BackupFolderOf(root, separator, game) : std::string();
    result.folder = folder.empty() ? root : folder;
    if (folder.empty() || !host::MakeFolders(folder)) {
        result.originalKept = false;
        return result;
    }
    RemoveLeftovers(folder, separator, relative);

    // The first copy ever made of the file is kept for good.
    const std::string original = folder + separator + relative + ".original.bak";
    if (!host::StatPath(original).exists && !WriteCopy(folder, separator, relative, original, content))
        result.originalKept = host::StatPath(original).exists;

    // Several copies within one second are numbered after the last one, so
    // that their names keep sorting by time.
    const std::string stem = relative + "." + UtcTime();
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
        if (WriteCopy(folder, separator, relative, path, content)) {
            entry->second = path;
            result.copy = path;
            break;
        }
    }

    // Keep the newest backups of this file.
    std::vector<std::string> kept;
    const std::string prefix = relative + ".";
    for (const std::string& name : host::ListFolder(folder)) {
        const std::size_t end = prefix.size() + 19;  // the time's last character, plus one
        if (name.size() < end + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".bak") != 0)
            continue;
        const std::size_t after = name[end] == 'Z' ? end + 1 : end;
        const bool timed = std::isdigit(static_cast<unsigned char>(name[prefix.size()])) &&
            name[prefix.size() + 4] == '-' && (name.size() == after + 4 || name[after] == '_');
        if (timed)
            kept.push_back(name);
    }
    // Oldest first: by when each copy was written (a time kept in UTC by
    // the file system, so also for copies named in local time by earlier
    // versions), then by name.
    std::vector<std::pair<std::int64_t, std::string>> byAge;
    for (std::string& name : kept)
        byAge.emplace_back(host::StatPath(folder + separator + name).modified, std::move(name));
    std::sort(byAge.begin(), byAge.end());
    for (std::size_t i = 0; i + kBackupsKept < byAge.size(); ++i)
        host::RemoveFile(folder + separator + byAge[i].second);
    return result;
}

void ForgetBackupOf(const std::string& hostPath)
{
    State().done.erase(hostPath);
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
