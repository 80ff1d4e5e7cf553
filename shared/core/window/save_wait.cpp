/*
 * Carries the events of a save that meets a locked, unlockable or foreign file to the player
 * through the toolkit. SaveWait hands itself to its session when built, and its methods turn each
 * event into a note or a message box worded by the functions above them.
 */
#include "shared/core/window/save_wait.h"

#include <utility>

#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"

namespace sh3 {

std::string LockWaitNote(const std::string& file)
{
    return Format(Tr("waiting for another program to finish saving %s (Esc gives up)"), {DisplayPath(file)});
}

std::string CannotLockMessage(const std::string& file)
{
    return Format(Tr("%s is on a drive that cannot lock files, so it is saved without a lock: should another "
                     "program save it at the same moment, the changes of one of them may be lost."),
                  {DisplayPath(file)});
}

std::string ChangesHandsMessage(const std::string& file)
{
    return Format(Tr("%s belongs to another user or group. Saving it makes it yours: its permissions stay as "
                     "they are, but its owner may no longer be able to change them."),
                  {DisplayPath(file)});
}

SaveWait::SaveWait(Toolkit& toolkit, std::string program)
    : toolkit_(toolkit), program_(std::move(program)), session_(*this)
{
}

SaveWait::~SaveWait() = default;

bool SaveWait::KeepWaiting(const std::string& file)
{
    // The toolkit's answer goes back unchanged, and with it the player's choice to give up.
    return toolkit_.KeepWaiting(LockWaitNote(file));
}

void SaveWait::DoneWaiting()
{
    // The same toolkit call with an empty text in place of the note; its answer is not used.
    toolkit_.KeepWaiting({});
}

void SaveWait::CannotLock(const std::string& file)
{
    // There is only an OK button and nothing is returned, so this informs the player without
    // offering to stop the save.
    toolkit_.ShowMessage(CannotLockMessage(file), program_, MsgIcon::None, MsgButtons::Ok);
}

void SaveWait::WillChangeHands(const std::string& file)
{
    // Also a notice without a choice, with the program's name as its title.
    toolkit_.ShowMessage(ChangesHandsMessage(file), program_, MsgIcon::None, MsgButtons::Ok);
}

}  // namespace sh3
