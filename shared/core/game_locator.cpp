/*
 * Settles on one candidate folder first and only then checks the caller's files in it. A stage
 * that fails fills title and text and returns at once with found still false. LocateGameFolder
 * turns such a result into a message box and the end of the program.
 */
#include "game_locator.h"

#include "path_functions.h"
#include "registry.h"

namespace sh3 {

GameFolderSearch SearchGameFolder(const std::vector<std::string>& requiredFiles)
{
    GameFolderSearch search;
    std::string folder = AppFolder();
    // The name is appended directly, so this test relies on AppFolder() ending in a separator.
    if (!PathExists(folder + "SH3.EXE")) {
        folder = RegistryValueText(RegistryGetKeyValue(RegistryRoot::LocalMachine,
                                                       "SOFTWARE\\Ubisoft\\Silent Hunter III",
                                                       "InstalledPath", std::string()));
        if (folder.empty()) {
            // Without a registry entry there is nothing to search: the
            // working folder is no game folder.
            search.title = "SH3 Folder not found";
            search.text = "Silent Hunter III folder not found.  Put me in the folder with SH3.EXE or "
                          "install the game properly so I can find it!";
            return search;
        }
        // A value without its trailing backslash still names the folder.
        if (!PathExists(AddBackslash(folder) + "SH3.EXE")) {
            search.title = "SH3 Folder not found";
            search.text = "Silent Hunter III folder not found.  Registry pointed to " + folder +
                " but SH3.exe wasn't there!";
            return search;
        }
    }
    // Both sources meet here: a registry value "C:\SH3" becomes "C:\SH3\", so a required
    // "data\a.cfg" is tested as "C:\SH3\data\a.cfg".
    const std::string base = AddBackslash(folder);
    // The first missing file ends the search, so the message names that one alone.
    for (const std::string& file : requiredFiles) {
        if (!PathExists(base + file)) {
            search.title = "SH3 CFG file not found";
            search.text = "Silent Hunter III folder not correct, missing " + base + file + "!";
            return search;
        }
    }
    search.found = true;
    search.gameFolder = base;
    return search;
}

std::string LocateGameFolder(Toolkit& toolkit, const std::vector<std::string>& requiredFiles)
{
    GameFolderSearch search = SearchGameFolder(requiredFiles);
    if (search.found)
        return search.gameFolder;
    // The message has to come before EndProgram, which normally does not return.
    toolkit.ShowMessage(search.text, search.title, MsgIcon::Stop, MsgButtons::Ok);
    toolkit.EndProgram(1);
    return {};
}

}  // namespace sh3
