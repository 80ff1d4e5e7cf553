// Windows keeps the game's own registry entry, and Steam its libraries; a
// Steam copy of the game (or a moved installation) may have no entry.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/core/game_finding/launcher_search.h"
#include "shared/core/game_finding/registry.h"
#include "shared/core/game_finding/steam_libraries.h"
#include "shared/core/host/host_files.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/text/letter_case.h"
#include "shared/core/text/utf16.h"

namespace sh3 {
namespace {

// Anything StatPath does not report as a directory gives false, so callers skip such a path.
bool IsFolder(const std::string& path)
{
    return host::StatPath(path).isDirectory;
}

// A folder as Windows writes it: "\" between names, none at the end (but
// after a drive).
std::string Folder(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    // The length test spares a drive root: "D:/" becomes "D:\" and stays at three characters,
    // while "D:\Games\" loses its last backslash.
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

// Keeps first-come order, which decides the search order later. Two spellings that differ only in
// ASCII case count as one folder, and the first spelling stays.
void AddOnce(std::vector<std::string>& folders, const std::string& folder)
{
    // A missing registry value reaches this point as "", because RegistryValueText turns no value
    // into an empty text and Folder leaves it empty.
    if (folder.empty())
        return;
    for (const std::string& known : folders)
        if (EqualIgnoringAsciiCase(known, folder))
            return;
    folders.push_back(folder);
}

// Steam's own folders, as its registry entries give them.
std::vector<std::string> SteamFolders()
{
    std::vector<std::string> folders;
    AddOnce(folders,
            Folder(RegistryValueText(
                RegistryGetKeyValue(RegistryRoot::CurrentUser, "Software\\Valve\\Steam", "SteamPath"))));
    AddOnce(folders,
            Folder(RegistryValueText(
                RegistryGetKeyValue(RegistryRoot::LocalMachine, "SOFTWARE\\Valve\\Steam", "InstallPath"))));
    return folders;
}

}  // namespace

LauncherSearch SearchLaunchers()
{
    LauncherSearch result;
    std::vector<std::string> libraries;
    for (const std::string& steam : SteamFolders()) {
        std::string vdf;
        if (host::ReadWholeFile(steam + "\\steamapps\\libraryfolders.vdf", vdf))
            for (const std::string& library : steam::LibraryFolders(vdf))
                AddOnce(libraries, Folder(library));
        // Steam's own folder goes in after the libraries its list names, so it is still searched
        // when the list cannot be read. AddOnce drops it when the list already had it.
        AddOnce(libraries, steam);
    }
    for (const std::string& library : libraries) {
        if (!IsFolder(library))
            continue;
        // Just the libraries that exist are noted here, so an entry for a removed drive is
        // skipped.
        result.searched.push_back(library);
        const std::string common = library + "\\steamapps\\common";
        // Set by the first existing library alone; without a steamapps\common folder the library
        // itself stands in.
        if (result.firstLibrary.empty())
            result.firstLibrary = IsFolder(common) ? common : library;
        std::vector<std::string> games = host::ListFolder(common);
        // Sorting makes the result independent of the listing order: if two folders hold SH3.EXE,
        // the name that sorts first wins.
        std::sort(games.begin(), games.end());
        for (const std::string& game : games) {
            const std::string folder = common + "\\" + game;
            if (IsFolder(folder) && PathExists(folder + "\\SH3.EXE")) {
                result.found = true;
                result.gameFolder = AddBackslash(folder);
                return result;
            }
        }
    }
    return result;
}

std::string PlayersHomeFolder()
{
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"USERPROFILE", buffer, MAX_PATH);
    // The call gives 0 on failure and, for a buffer that is too small, the size it would need; in
    // both cases the buffer holds no usable path.
    return length > 0 && length < MAX_PATH ? WideToUtf8(buffer) : std::string();
}

}  // namespace sh3

namespace sh3 {

// Nothing to select: the registry reader on Windows asks the system's registry, not a prefix
// folder.
void UseGamePrefix(const std::string&)
{
}

std::string RegistryPlace()
{
    return "HKEY_LOCAL_MACHINE\\SOFTWARE\\Ubisoft\\Silent Hunter III";
}

}  // namespace sh3
