/*
 * Puts a question to the player in place of the current original-copy question for as long as the
 * object lives, and then puts the earlier one back.
 */
#include "shared/core/window/no_original_copy_question.h"

#include <utility>

#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"

namespace sh3 {

NoOriginalCopyQuestion::NoOriginalCopyQuestion(Toolkit& toolkit, std::string program)
{
    // The callback holds the toolkit by reference, so the toolkit must outlive this object; the
    // program's name, used as the title, is its own copy. An answer other than OK counts as a
    // refusal.
    previous_ = SetOriginalCopyQuestion([&toolkit, program = std::move(program)](const std::string& file,
                                                                                 const std::string& folder) {
        return toolkit.ShowMessage(Text(file, folder), program, MsgIcon::Question, MsgButtons::OkCancel) ==
            MsgAnswer::Ok;
    });
}

NoOriginalCopyQuestion::~NoOriginalCopyQuestion()
{
    // Nested objects must end in reverse order, or an older question would replace a newer one.
    SetOriginalCopyQuestion(std::move(previous_));
}

std::string NoOriginalCopyQuestion::Text(const std::string& file, const std::string& folder)
{
    std::string text =
        Format(Tr("No copy of this file as it was before its first save could be kept:\n\n%s\n\n"),
               {DisplayPath(file)});
    // An empty folder means that there is no place for backups, as opposed to one that failed.
    text += folder.empty() ? std::string(Tr("This system names no folder for backups."))
                           : Format(Tr("The backup folder could not be made or written:\n%s"), {folder});
    text += Tr("\n\nSave anyway? The file as it is now could not be put back later.");
    return text;
}

}  // namespace sh3
