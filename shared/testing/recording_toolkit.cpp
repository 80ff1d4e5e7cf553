#include "shared/testing/recording_toolkit.h"

namespace sh3::testing {

MsgAnswer RecordingToolkit::ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                                        MsgButtons buttons)
{
    messages.push_back({text, title, icon, buttons});
    if (whileShown)
        whileShown();
    if (answers.empty())
        return buttons == MsgButtons::SaveDiscardCancel    ? MsgAnswer::Save
            : buttons == MsgButtons::OverwriteReloadCancel ? MsgAnswer::Overwrite
                                                           : MsgAnswer::Ok;
    const MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingToolkit::EndProgram(int status)
{
    if (!ended) {
        ended = true;
        exitStatus = status;
    }
}

std::string RecordingToolkit::ChooseFolder(const std::string& title, const std::string& startFolder)
{
    folderRequests.push_back(title);
    folderStarts.push_back(startFolder);
    if (chosenFolders.empty())
        return {};
    std::string folder = chosenFolders.front();
    chosenFolders.pop_front();
    return folder;
}

bool RecordingToolkit::KeepWaiting(const std::string& note)
{
    if (waitNotes.empty() || waitNotes.back() != note)
        waitNotes.push_back(note);
    if (note.empty()) {
        waitCalls = 0;
        return true;
    }
    return giveUpAfter < 0 || ++waitCalls < giveUpAfter;
}

}  // namespace sh3::testing
