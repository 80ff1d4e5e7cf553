/*
 * Translates paths between the game folder and the copy folder by swapping one folder prefix for
 * the other. UseGameFileCopies sets the pair that both lookups read, so it has to run before them.
 * The lookups work on text alone and never touch the disk.
 */
#include "shared/core/host/game_file_copies.h"

#include "shared/core/text/letter_case.h"

namespace sh3::host {
namespace {

struct Copies {
    std::string gameFolder;
    std::string copyFolder;
};

Copies& State()
{
    static Copies copies;
    return copies;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::string WithoutTrailingSeparators(std::string folder)
{
    // RestInside expects a separator right after the folder's last character, so a stored folder
    // must not end in one.
    while (!folder.empty() && IsSeparator(folder.back()))
        folder.pop_back();
    return folder;
}

// The rest of `path` after `folder` (from its separator on), when the path
// lies inside the folder; nothing otherwise.
bool RestInside(std::string_view path, std::string_view folder, std::string_view& rest)
{
    // With folder "C:\SH3", "C:\SH3\a.cfg" has its separator at index 6 and leaves "\a.cfg", while
    // "C:\SH3old\a.cfg" has "o" there and is refused.
    if (folder.empty() || path.size() <= folder.size() || !IsSeparator(path[folder.size()]))
        return false;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        const bool same =
            IsSeparator(path[i]) ? IsSeparator(folder[i]) : AsciiLower(path[i]) == AsciiLower(folder[i]);
        if (!same)
            return false;
    }
    rest = path.substr(folder.size());
    return true;
}

}  // namespace

void UseGameFileCopies(std::string gameFolder, std::string copyFolder)
{
    State().gameFolder = WithoutTrailingSeparators(std::move(gameFolder));
    State().copyFolder = WithoutTrailingSeparators(std::move(copyFolder));
}

std::string GameFileCopyPath(std::string_view logicalPath)
{
    const Copies& copies = State();
    std::string_view rest;
    // Without the test for an empty copy folder, the bare rest "\a.cfg" would be returned as a
    // path.
    if (copies.copyFolder.empty() || !RestInside(logicalPath, copies.gameFolder, rest))
        return {};
    return copies.copyFolder + std::string(rest);
}

std::string OriginalOfCopy(std::string_view path)
{
    const Copies& copies = State();
    std::string_view rest;
    if (copies.gameFolder.empty() || !RestInside(path, copies.copyFolder, rest))
        return std::string(path);
    return copies.gameFolder + std::string(rest);
}

}  // namespace sh3::host
