/*
 * Tells whether a file has disappeared between two looks at it, and words the message that lists
 * such files.
 */
#include "shared/core/window/gone_files.h"

#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"

namespace sh3 {

std::string GoneFilesMessage(const std::vector<std::string>& files, std::string_view program)
{
    const bool one = files.size() == 1;
    std::string text = Format(one ? Tr("This file is gone since %s read it:\n")
                                  : Tr("These files are gone since %s read them:\n"),
                              {program});
    for (const std::string& file : files)
        text += "\n" + DisplayPath(file);
    text += Tr("\n\nNothing was saved. Put the game's file back, then save again.");
    return text;
}

bool FileIsGone(const ProfileVersion& read, const ProfileVersion& now)
{
    // A file that was already missing at the first reading does not count as gone, and neither
    // does one that is there now.
    return read.state != ProfileVersion::State::Missing && now.state == ProfileVersion::State::Missing;
}

}  // namespace sh3
