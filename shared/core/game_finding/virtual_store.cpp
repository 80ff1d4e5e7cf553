/*
 * Works out where Windows keeps a player's own copy of a protected file, whether a path lies in a
 * folder, and what to tell the player about it. The functions work on the text and flags passed in
 * and never touch the disk, so the caller must gather the facts first.
 */
#include "shared/core/game_finding/virtual_store.h"

#include "shared/core/language/message_catalogue.h"
#include "shared/core/text/letter_case.h"

namespace sh3 {

// The drive letter is dropped: "D:\Local" and "C:\Games\a.cfg" give
// "D:\Local\VirtualStore\Games\a.cfg". Relative and network paths give "".
std::string VirtualStoreCopyPath(std::string_view localAppData, std::string_view path)
{
    const bool hasDrive = path.size() >= 3 && path[1] == ':' && path[2] == '\\' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (!hasDrive || localAppData.empty())
        return {};
    std::string copy(localAppData);
    if (copy.back() != '\\')
        copy += '\\';
    copy += "VirtualStore";
    copy += path.substr(2);
    return copy;
}

// The folder counts as inside itself; an empty one holds nothing.
bool IsInsideFolder(std::string_view path, std::string_view folder)
{
    while (!folder.empty() && folder.back() == '\\')
        folder.remove_suffix(1);
    if (folder.empty() || path.size() < folder.size() ||
        !EqualIgnoringAsciiCase(path.substr(0, folder.size()), folder))
        return false;
    // The match must end at a separator, or "C:\GamesOld" would count as inside "C:\Games".
    return path.size() == folder.size() || path[folder.size()] == '\\';
}

std::optional<std::string> VirtualStoreMessage(const GameFolderAccess& access, std::string_view tool,
                                               std::string_view gameFolder, std::string_view copyFolder)
{
    if (!access.insideProtectedFolder || access.toolRedirected)
        return std::nullopt;
    const std::string toolName(tool);
    const std::string needsAdministrator =
        Format(Tr("Windows does not let %1$s change the game's files in\r\n%2$s\r\nwithout administrator "
                  "rights, so saving them would fail.\r\n\r\nTo fix this, start %1$s with \"Run as "
                  "administrator\" (right-click it), or install the game outside Program Files."),
               {toolName, gameFolder});
    // Copies and an unwritable game folder can occur together; then both texts are shown, since
    // files without a copy are still saved in the game folder.
    if (access.copiesExist) {
        std::string text =
            Format(Tr("%1$s edits your own copies of the game's files in\r\n%2$s\r\nbecause the game reads "
                      "those: it is installed under Program Files, so Windows keeps the files that the game "
                      "changed there for you, and gives the game those copies instead of the files "
                      "in\r\n%3$s\r\nA file without such a copy is edited in the game folder."),
                   {toolName, copyFolder, gameFolder});
        if (!access.filesWritable)
            text += "\r\n\r\n" + needsAdministrator;
        return text;
    }
    if (!access.filesWritable)
        return needsAdministrator;
    return std::nullopt;
}

}  // namespace sh3
