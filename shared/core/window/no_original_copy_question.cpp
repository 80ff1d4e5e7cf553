#include "shared/core/window/no_original_copy_question.h"

#include <utility>

#include "shared/core/host/path_functions.h"

namespace sh3 {

NoOriginalCopyQuestion::NoOriginalCopyQuestion(Toolkit& toolkit, std::string program)
{
    previous_ = SetOriginalCopyQuestion([&toolkit, program = std::move(program)](const std::string& file,
                                                                                 const std::string& folder) {
        return toolkit.ShowMessage(Text(file, folder), program, MsgIcon::Question, MsgButtons::OkCancel) ==
            MsgAnswer::Ok;
    });
}

NoOriginalCopyQuestion::~NoOriginalCopyQuestion()
{
    SetOriginalCopyQuestion(std::move(previous_));
}

std::string NoOriginalCopyQuestion::Text(const std::string& file, const std::string& folder)
{
    std::string text = "No copy of this file as it was before its first save could be kept:\n\n" +
        DisplayPath(file) + "\n\n";
    text += folder.empty() ? "This system names no folder for backups."
                           : "The backup folder could not be made or written:\n" + folder;
    text += "\n\nSave anyway? The file as it is now could not be put back later.";
    return text;
}

}  // namespace sh3
