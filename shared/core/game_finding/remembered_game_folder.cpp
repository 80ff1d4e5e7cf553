/*
 * Stores one folder path as the first line of a small file in the settings folder. Reading and
 * writing both take the file's place from RememberedGameFolderFile, and an empty place makes
 * reading give "" and writing give false.
 */
#include "shared/core/game_finding/remembered_game_folder.h"

#include "shared/core/host/host_files.h"
#include "shared/core/host/settings_folder.h"

namespace sh3 {

std::string RememberedGameFolderFile()
{
    const std::string folder = host::SettingsFolder();
    if (folder.empty())
        return {};
#ifdef _WIN32
    return folder + "\\game-folder";
#else
    return folder + "/game-folder";
#endif
}

std::string RememberedGameFolder()
{
    const std::string file = RememberedGameFolderFile();
    std::string text;
    if (file.empty() || !host::ReadWholeFile(file, text))
        return {};
    // The first line, in UTF-8 as every path inside the programs.
    return text.substr(0, text.find_first_of("\r\n"));
}

bool RememberGameFolder(const std::string& folder)
{
    const std::string file = RememberedGameFolderFile();
    // The settings folder has to exist before the file can be written into it, so the order of
    // these tests matters; the first failure stops the rest.
    return !file.empty() && host::MakeFolders(host::SettingsFolder()) &&
        host::ReplaceWholeFile(file, folder + "\n") == host::FileError::None;
}

}  // namespace sh3
