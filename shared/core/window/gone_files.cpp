/*
 * Tells a file that vanished after it was read from one that was missing all along, and words the
 * message for the first case.
 */
#include "shared/core/window/gone_files.h"

#include "shared/core/host/path_functions.h"

namespace sh3 {

std::string GoneFilesMessage(const std::vector<std::string>& files, std::string_view program)
{
    const bool one = files.size() == 1;
    std::string text = one ? "This file is gone since " : "These files are gone since ";
    text += program;
    text += one ? " read it:\n" : " read them:\n";
    for (const std::string& file : files)
        text += "\n" + DisplayPath(file);
    text += "\n\nNothing was saved. Put the game's file back, then save again.";
    return text;
}

bool FileIsGone(const ProfileVersion& read, const ProfileVersion& now)
{
    // A file already missing when it was read does not count as gone.
    return read.state != ProfileVersion::State::Missing && now.state == ProfileVersion::State::Missing;
}

}  // namespace sh3
