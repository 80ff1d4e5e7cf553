/*
 * Gathers how Windows treats the game's files and shows a message when there is something to tell.
 * Only a protected folder has its files examined, each first for a copy and then for write access.
 */
#include "shared/win32/virtual_store_check.h"

#include <windows.h>

#include "shared/core/game_finding/protected_game_folder.h"
#include "shared/core/text/utf16.h"

namespace sh3::win32 {

namespace {

bool Exists(const std::string& path)
{
    return GetFileAttributesW(Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Opens the file for writing and closes it again; nothing is written.
bool OpensForWriting(const std::string& path)
{
    // OPEN_EXISTING keeps the test from creating a file; a missing one counts as not writable.
    HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

}  // namespace

GameFolderAccess AskGameFolderAccess(const std::string& gameFolder, const std::vector<std::string>& files)
{
    // The loop only ever sets copiesExist and clears filesWritable, so one file is enough to
    // decide either, and an empty list leaves both as they start.
    GameFolderAccess access{false, false, false, true};
    const ProtectedGameFolder facts = AskProtectedGameFolder(gameFolder);
    access.insideProtectedFolder = facts.insideProtectedFolder;
    access.toolRedirected = facts.toolRedirected;
    if (!access.insideProtectedFolder)
        return access;
    // A file with a copy is edited there; the others in the game folder.
    for (const std::string& file : files) {
        // The paths are joined without a separator, so the folder has to bring its own.
        if (!facts.copyFolder.empty() && Exists(facts.copyFolder + file))
            access.copiesExist = true;
        else if (!OpensForWriting(gameFolder + file))
            access.filesWritable = false;
    }
    return access;
}

void TellWhereTheGameReads(Toolkit& toolkit, std::string_view tool, const std::string& gameFolder,
                           const std::vector<std::string>& files)
{
    const GameFolderAccess access = AskGameFolderAccess(gameFolder, files);
    const std::string copyFolder = AskProtectedGameFolder(gameFolder).copyFolder;
    // No message means that no box is shown.
    if (const auto message = VirtualStoreMessage(access, tool, gameFolder, copyFolder))
        toolkit.ShowMessage(*message, std::string(tool), MsgIcon::None, MsgButtons::Ok);
}

}  // namespace sh3::win32
