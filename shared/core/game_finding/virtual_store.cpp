#include "shared/core/game_finding/virtual_store.h"

#include "shared/core/text/letter_case.h"

namespace sh3 {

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

bool IsInsideFolder(std::string_view path, std::string_view folder)
{
    while (!folder.empty() && folder.back() == '\\')
        folder.remove_suffix(1);
    if (folder.empty() || path.size() < folder.size() ||
        !EqualIgnoringAsciiCase(path.substr(0, folder.size()), folder))
        return false;
    return path.size() == folder.size() || path[folder.size()] == '\\';
}

std::optional<std::string> VirtualStoreMessage(const GameFolderAccess& access, std::string_view tool,
                                               std::string_view gameFolder, std::string_view copyFolder)
{
    if (!access.insideProtectedFolder || access.toolRedirected)
        return std::nullopt;
    const std::string toolName(tool);
    if (access.copiesExist)
        return "Windows keeps your own copies of the game's files in\r\n" + std::string(copyFolder) +
            "\r\nand the game reads those, not the files in\r\n" + std::string(gameFolder) + "\r\nthat " +
            toolName +
            " shows and changes, so your changes would not reach the game.\r\n\r\n"
            "To fix this, install the game outside Program Files; or copy the files from the first folder "
            "into the second (Windows asks for administrator rights), delete them from the first, and start " +
            toolName + " again with \"Run as administrator\".";
    if (!access.filesWritable)
        return "Windows does not let " + toolName + " change the game's files in\r\n" +
            std::string(gameFolder) +
            "\r\nwithout administrator rights, so saving would fail.\r\n\r\n"
            "To fix this, start " +
            toolName +
            " with \"Run as administrator\" (right-click it), or install the game outside "
            "Program Files.";
    return std::nullopt;
}

}  // namespace sh3
