#include "shared/core/game_finding/game_locator.h"

#include "shared/core/game_finding/launcher_search.h"
#include "shared/core/game_finding/protected_game_folder.h"
#include "shared/core/game_finding/registry.h"
#include "shared/core/game_finding/remembered_game_folder.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/window/command_line.h"

namespace sh3 {
namespace {

constexpr const char* kFolderNotFound = "SH3 Folder not found";

bool HoldsGame(const std::string& folder)
{
    return !folder.empty() && PathExists(AddBackslash(folder) + "SH3.EXE");
}

// A path as the player's system writes it: on Linux with "/" and no
// trailing separator.
std::string Shown(std::string path)
{
#ifndef _WIN32
    for (char& c : path)
        if (c == '\\')
            c = '/';
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
#endif
    return path;
}

// The game folder is `folder`: every required file must be there.
GameFolderSearch CheckRequiredFiles(const std::string& folder, const std::vector<std::string>& requiredFiles)
{
    GameFolderSearch search;
    const std::string base = AddBackslash(folder);
    for (const std::string& file : requiredFiles) {
        if (!PathExists(base + file)) {
            search.title = Tr("SH3 CFG file not found");
            search.text = MissingGameFileMessage(DisplayPath(base + file));
            return search;
        }
    }
    search.found = true;
    search.gameFolder = base;
    return search;
}

std::string SearchedText(const std::vector<std::string>& searched)
{
    constexpr std::size_t kMostShown = 15;
    std::string text(Tr("Looked for SH3.EXE in:"));
    for (std::size_t i = 0; i < searched.size() && i < kMostShown; ++i)
        text += "\n" + searched[i];
    if (searched.size() > kMostShown)
        text += Format(Tr("\nand %s more places"), {std::to_string(searched.size() - kMostShown)});
    return text;
}

// What the player can do when nothing is found. A Windows program may be
// put beside the game; an installed Linux command may not.
constexpr const char* kNothingFound =
#ifdef _WIN32
    "Silent Hunter III folder not found.  Put me in the folder with SH3.EXE or install the game properly so I "
    "can find it!";
#else
    "Silent Hunter III folder not found.";
#endif

// The other way to name the game folder, after the offer to choose it.
constexpr const char* kOtherWay =
#ifdef _WIN32
    "";
#else
    "  Or start me with --game-folder FOLDER.";
#endif

// The game folder found: its files are read and written where the game
// reads them.
std::string Found(const GameFolderSearch& search)
{
    EditTheCopiesTheGameReads(search.gameFolder);
    return search.gameFolder;
}

constexpr const char* kChooseOffer =
    "Press OK to choose the game folder (the folder that holds SH3.EXE) yourself, or Cancel to end.";

}  // namespace

std::string MissingGameFileMessage(std::string_view shownPath)
{
    return Format(Tr("Silent Hunter III folder not correct, missing %s!"), {shownPath});
}

GameFolderSearch SearchGameFolder(const std::vector<std::string>& requiredFiles,
                                  const std::optional<std::string>& gameFolder)
{
    UseGamePrefix("");
    if (gameFolder) {
        if (!HoldsGame(*gameFolder)) {
            GameFolderSearch search;
            search.title = Tr(kFolderNotFound);
            search.text = Format(
                Tr("Silent Hunter III folder not found.  --game-folder pointed to %s but SH3.EXE wasn't "
                   "there!"),
                {*gameFolder});
            return search;
        }
        return CheckRequiredFiles(*gameFolder, requiredFiles);
    }

    const std::string appFolder = AppFolder();
    if (PathExists(appFolder + "SH3.EXE"))
        return CheckRequiredFiles(appFolder, requiredFiles);

    const std::string registered = RegistryValueText(RegistryGetKeyValue(
        RegistryRoot::LocalMachine, "SOFTWARE\\Ubisoft\\Silent Hunter III", "InstalledPath", std::string()));
    // A value without its trailing backslash still names the folder.
    if (HoldsGame(registered))
        return CheckRequiredFiles(registered, requiredFiles);

    const std::string remembered = RememberedGameFolder();
    if (HoldsGame(remembered))
        return CheckRequiredFiles(remembered, requiredFiles);

    const LauncherSearch launchers = SearchLaunchers();
    if (launchers.found) {
        UseGamePrefix(launchers.prefixFolder);
        return CheckRequiredFiles(launchers.gameFolder, requiredFiles);
    }

    GameFolderSearch search;
    search.title = Tr(kFolderNotFound);
    // Without a registry entry the working folder is no game folder.
    search.text = registered.empty()
        ? std::string(Tr(kNothingFound))
        : Format(Tr("Silent Hunter III folder not found.  Registry pointed to %s but SH3.exe wasn't there!"),
                 {registered});
    search.mayChoose = true;
    search.chooseFrom = launchers.firstLibrary.empty() ? PlayersHomeFolder() : launchers.firstLibrary;
#ifdef _WIN32
    // Where a player may put the program; on Linux it is where the package
    // installed it, no place for a game.
    search.searched.push_back(Shown(appFolder));
#endif
    search.searched.push_back(RegistryPlace());
    if (!remembered.empty())
        search.searched.push_back(Shown(remembered));
    for (const std::string& place : launchers.searched)
        search.searched.push_back(place);
    return search;
}

std::string LocateGameFolder(Toolkit& toolkit, const std::vector<std::string>& requiredFiles)
{
    const CommandLineOptions options = ParseCommandLine(toolkit.Arguments());
    GameFolderSearch search = SearchGameFolder(requiredFiles, options.gameFolder);
    if (search.found)
        return Found(search);
    if (!search.mayChoose) {
        if (options.gameFolder)
            toolkit.TellTerminal(search.text);
        toolkit.ShowMessage(search.text, search.title, MsgIcon::Stop, MsgButtons::Ok);
        toolkit.EndProgram(1);
        return {};
    }

    std::string text = search.text + "\n\n" + SearchedText(search.searched) + "\n\n" +
        std::string(Tr(kChooseOffer)) + std::string(Tr(kOtherWay));
    // Nothing found at all is an ordinary first start, no error.
    MsgIcon icon = search.text == Tr(kNothingFound) ? MsgIcon::Information : MsgIcon::Stop;
    for (;;) {
        if (toolkit.ShowMessage(text, search.title, icon, MsgButtons::OkDefaultCancel) != MsgAnswer::Ok)
            break;
        const std::string chosen =
            toolkit.ChooseFolder(std::string(Tr("Choose the Silent Hunter III folder")), search.chooseFrom);
        if (chosen.empty())
            break;
        if (!HoldsGame(chosen)) {
            text = Format(Tr("Silent Hunter III folder not found.  %s holds no SH3.EXE."), {chosen}) +
                "\n\n" + std::string(Tr(kChooseOffer));
            icon = MsgIcon::Stop;
            continue;
        }
        // Kept even when a required file is missing: the folder is the
        // game's, and the next start names the missing file again.
        RememberGameFolder(AddBackslash(chosen));
        search = CheckRequiredFiles(chosen, requiredFiles);
        if (search.found)
            return Found(search);
        toolkit.ShowMessage(search.text, search.title, MsgIcon::Stop, MsgButtons::Ok);
        break;
    }
    toolkit.EndProgram(1);
    return {};
}

}  // namespace sh3
