/*
 * Looks through the folders of four launchers below the home folder and stops at the first
 * installation of the game. One search object carries the state: the result being filled and the
 * set of real paths already visited. Steam libraries are checked for the game's program directly
 * and then for Proton prefixes; the other launchers only supply candidate prefixes. Every
 * candidate prefix goes through the same check, which reads the game's registry entry and maps its
 * Windows path to a host folder. Once the result is marked found, further candidates are ignored.
 */
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/game_finding/heroic_games.h"
#include "shared/core/game_finding/launcher_search.h"
#include "shared/core/game_finding/lutris_games.h"
#include "shared/core/game_finding/prefix_registry.h"
#include "shared/core/game_finding/steam_libraries.h"
#include "shared/core/host/host_files.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/host/wine_prefix.h"
#include "shared/core/text/letter_case.h"

namespace sh3 {
namespace {

bool IsFolder(const std::string& path)
{
    // stat follows symbolic links, so a link to a folder counts as a folder and a dangling link
    // does not.
    struct stat st { };
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path)
{
    struct stat st { };
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names in a folder, sorted; links that lead nowhere included.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names = host::ListFolder(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SubFolders(const std::string& folder)
{
    std::vector<std::string> folders;
    for (const std::string& name : Names(folder))
        if (IsFolder(folder + "/" + name))
            folders.push_back(folder + "/" + name);
    return folders;
}

// The files of a folder whose names end in `extension` (letter case ignored).
std::vector<std::string> FilesEndingIn(const std::string& folder, std::string_view extension)
{
    std::vector<std::string> files;
    for (const std::string& name : Names(folder))
        if (name.size() > extension.size() &&
            strcasecmp(name.c_str() + name.size() - extension.size(), extension.data()) == 0 &&
            IsFile(folder + "/" + name))
            files.push_back(folder + "/" + name);
    return files;
}

// The entry of `folder` called `name`, exactly or else ignoring letter case.
std::string Entry(const std::string& folder, const std::string& name)
{
    struct stat st { };
    // lstat accepts the exact name even when it is a link that leads nowhere; callers test the
    // type of the target themselves. The folder is listed only when the exact spelling is absent.
    if (lstat((folder + "/" + name).c_str(), &st) == 0)
        return folder + "/" + name;
    for (const std::string& candidate : Names(folder))
        if (EqualFileNames(candidate, name))
            return folder + "/" + candidate;
    return {};
}

bool HoldsGame(const std::string& folder)
{
    const std::string exe = Entry(folder, "SH3.EXE");
    return !exe.empty() && IsFile(exe);
}

std::string ReadText(const std::string& path)
{
    std::string text;
    if (!host::ReadWholeFile(path, text))
        text.clear();
    return text;
}

// The host folder a Windows path ("C:\Games\SH3\", UTF-8) names in a
// prefix, through its dosdevices, each component matched ignoring case;
// "" when it is no folder there.
std::string FolderInPrefix(const std::string& prefix, const std::string& windowsPath)
{
    // Only paths that start with a drive, such as "C:", can be mapped through the prefix; an empty
    // or relative value ends here.
    if (windowsPath.size() < 2 || windowsPath[1] != ':')
        return {};
    const std::string folder = host::ResolvePathInPrefix(prefix, windowsPath);
    return IsFolder(folder) ? folder : std::string();
}

class Search {
public:
    explicit Search(std::string home) : home_(std::move(home)) { }

    LauncherSearch result;

    // Steam roots, then each of their libraries.
    void Steam()
    {
        for (const char* root : {"/.steam/steam", "/.local/share/Steam",
                                 "/.var/app/com.valvesoftware.Steam/.local/share/Steam"}) {
            const std::string steam = home_ + root;
            if (!IsFolder(steam))
                continue;
            std::vector<std::string> libraries =
                steam::LibraryFolders(ReadText(steam + "/steamapps/libraryfolders.vdf"));
            // Steam's own folder goes last, which also covers a missing or unreadable library
            // list. If the list already names it, the visit check drops the repeat.
            libraries.push_back(steam);
            for (const std::string& library : libraries)
                if (!result.found && !library.empty() && library.front() == '/')
                    SteamLibrary(library);
        }
    }

    void Lutris()
    {
        for (const char* games : {"/.config/lutris/games", "/.local/share/lutris/games",
                                  "/.var/app/net.lutris.Lutris/config/lutris/games",
                                  "/.var/app/net.lutris.Lutris/data/lutris/games"}) {
            const std::string folder = home_ + games;
            if (!IsFolder(folder))
                continue;
            Looked(folder);
            // Each file yields at most one prefix to try; an empty or unusable one is turned away
            // by the prefix check.
            for (const std::string& yml : FilesEndingIn(folder, ".yml"))
                Prefix(Expand(lutris::GamePrefix(ReadText(yml))));
        }
        for (const std::string& prefix : SubFolders(home_ + "/Games"))
            Prefix(prefix);
    }

    void Heroic()
    {
        for (const char* config : {"/.config/heroic/GamesConfig",
                                   "/.var/app/com.heroicgameslauncher.hgl/config/heroic/GamesConfig"}) {
            const std::string folder = home_ + config;
            if (!IsFolder(folder))
                continue;
            Looked(folder);
            for (const std::string& json : FilesEndingIn(folder, ".json"))
                for (const std::string& prefix : heroic::WinePrefixes(ReadText(json)))
                    Prefix(Expand(prefix));
        }
        for (const std::string& prefix : SubFolders(home_ + "/Games/Heroic/Prefixes"))
            Prefix(prefix);
        // The folder "default" is itself offered as a prefix by the loop above, and here its
        // subfolders are too. Whichever has no system.reg is skipped.
        for (const std::string& prefix : SubFolders(home_ + "/Games/Heroic/Prefixes/default"))
            Prefix(prefix);
    }

    void Bottles()
    {
        for (const char* bottles :
             {"/.local/share/bottles/bottles", "/.var/app/com.usebottles.bottles/data/bottles/bottles"})
            for (const std::string& prefix : SubFolders(home_ + bottles))
                Prefix(prefix);
    }

private:
    // Each folder is looked at once, however many ways lead to it.
    bool FirstVisit(const std::string& path)
    {
        // Resolving links gives one name per folder, so a library reached through both
        // ~/.steam/steam and its target is searched once. A path that cannot be resolved counts as
        // already visited. realpath allocates the buffer, which must be freed after the set has
        // copied it.
        char* real = realpath(path.c_str(), nullptr);
        if (!real)
            return false;
        const bool first = visited_.insert(real).second;
        std::free(real);
        return first;
    }

    void Looked(const std::string& path) { result.searched.push_back(path); }

    // "~/..." and "$HOME/..." below the home folder; other relative paths
    // give nothing.
    std::string Expand(const std::string& path) const
    {
        // The slash is kept from the input: with home "/home/p", "~/Games/x" becomes
        // "/home/p/Games/x". Below, "$HOME" is five characters long, hence the 5.
        if (path.rfind("~/", 0) == 0)
            return home_ + path.substr(1);
        if (path.rfind("$HOME/", 0) == 0)
            return home_ + path.substr(5);
        return !path.empty() && path.front() == '/' ? path : std::string();
    }

    void SteamLibrary(const std::string& library)
    {
        if (!IsFolder(library) || !FirstVisit(library))
            return;
        Looked(library);
        const std::string steamapps = Entry(library, "steamapps");
        // Set by the first library that passes the visit check, whether or not it holds the game,
        // and then left alone.
        if (result.firstLibrary.empty()) {
            const std::string common = steamapps.empty() ? std::string() : Entry(steamapps, "common");
            result.firstLibrary = !common.empty() && IsFolder(common) ? common : library;
        }
        if (steamapps.empty())
            return;
        for (const std::string& game : SubFolders(Entry(steamapps, "common"))) {
            if (!HoldsGame(game))
                continue;
            result.found = true;
            // Here the game folder is a host path with a backslash appended, whereas a find
            // through a prefix keeps the Windows path from the registry.
            result.gameFolder = AddBackslash(game);
            // The text behind the last slash is the folder name that the app manifests are
            // compared with. The prefix stays empty when no manifest leads to an existing one, and
            // the game still counts as found.
            result.prefixFolder = ProtonPrefixOf(steamapps, game.substr(game.rfind('/') + 1));
            return;
        }
        // Reached only when no game folder in this library held the program. The prefix's registry
        // may still name an installation elsewhere.
        for (const std::string& app : SubFolders(Entry(steamapps, "compatdata")))
            Prefix(app + "/pfx");
    }

    // The Proton prefix of the app installed in common/<installDir>, when
    // its manifest says which app that is.
    static std::string ProtonPrefixOf(const std::string& steamapps, const std::string& installDir)
    {
        for (const std::string& acf : FilesEndingIn(steamapps, ".acf")) {
            const steam::AppManifest manifest = steam::ReadAppManifest(ReadText(acf));
            // Without an app id no compatdata path can be formed, so such a manifest is passed
            // over.
            if (manifest.appId.empty() || !EqualFileNames(manifest.installDir, installDir))
                continue;
            const std::string prefix = steamapps + "/compatdata/" + manifest.appId + "/pfx";
            if (IsFolder(prefix))
                return prefix;
        }
        return {};
    }

    void Prefix(const std::string& prefix)
    {
        // The visit check must come last because it records the path: a folder without system.reg
        // is not marked as visited. The first test makes the callers' loops harmless after a find.
        if (result.found || prefix.empty() || !IsFile(prefix + "/system.reg") || !FirstVisit(prefix))
            return;
        Looked(prefix);
        const std::string installed = RegistryValueText(wine::PrefixRegistryValue(
            prefix, RegistryRoot::LocalMachine, "SOFTWARE\\Ubisoft\\Silent Hunter III", "InstalledPath",
            std::string()));
        if (installed.empty())
            return;
        // The host folder serves only to prove that the program is there; the result keeps the
        // registry's own Windows path, which is valid together with this prefix.
        const std::string folder = FolderInPrefix(prefix, installed);
        if (folder.empty() || !HoldsGame(folder))
            return;
        result.found = true;
        result.gameFolder = AddBackslash(installed);
        result.prefixFolder = prefix;
    }

    std::string home_;
    std::set<std::string> visited_;
};

}  // namespace

std::string PlayersHomeFolder()
{
    const char* home = std::getenv("HOME");
    // A relative HOME is treated as unknown, since every search path is built by appending to it.
    if (!home || *home != '/')
        return {};
    std::string homeFolder = home;
    // Trailing slashes go so that joined paths have no double separator; a lone "/" is kept.
    while (homeFolder.size() > 1 && homeFolder.back() == '/')
        homeFolder.pop_back();
    return homeFolder;
}

LauncherSearch SearchLaunchers()
{
    const std::string homeFolder = PlayersHomeFolder();
    if (homeFolder.empty())
        return {};
    Search search(homeFolder);
    // The order of this list decides which installation wins when several launchers have one. Each
    // source adds to the same result, so the places searched pile up across launchers until one
    // finds the game.
    for (void (Search::*source)() : {&Search::Steam, &Search::Lutris, &Search::Heroic, &Search::Bottles}) {
        if (search.result.found)
            break;
        (search.*source)();
    }
    return search.result;
}

}  // namespace sh3

namespace sh3 {

void UseGamePrefix(const std::string& prefixFolder)
{
    wine::UsePrefixFolder(prefixFolder);
}

std::string RegistryPlace()
{
    // Names the environment's own prefix, not one chosen by the launcher search.
    return wine::EnvironmentPrefixFolder() + "/system.reg";
}

}  // namespace sh3
