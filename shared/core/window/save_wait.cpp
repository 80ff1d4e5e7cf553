#include "shared/core/window/save_wait.h"

#include <utility>

#include "shared/core/host/path_functions.h"

namespace sh3 {

std::string LockWaitNote(const std::string& file)
{
    return "waiting for another program to finish saving " + DisplayPath(file) + " (Esc gives up)";
}

std::string CannotLockMessage(const std::string& file)
{
    return DisplayPath(file) +
        " is on a drive that cannot lock files, so it is saved without a lock: should another program save it "
        "at the same moment, the changes of one of them may be lost.";
}

std::string ChangesHandsMessage(const std::string& file)
{
    return DisplayPath(file) +
        " belongs to another user or group. Saving it makes it yours: its permissions stay as they are, but "
        "its owner may no longer be able to change them.";
}

SaveWait::SaveWait(Toolkit& toolkit, std::string program)
    : toolkit_(toolkit), program_(std::move(program)), session_(*this)
{
}

SaveWait::~SaveWait() = default;

bool SaveWait::KeepWaiting(const std::string& file)
{
    return toolkit_.KeepWaiting(LockWaitNote(file));
}

void SaveWait::DoneWaiting()
{
    toolkit_.KeepWaiting({});
}

void SaveWait::CannotLock(const std::string& file)
{
    toolkit_.ShowMessage(CannotLockMessage(file), program_, MsgIcon::None, MsgButtons::Ok);
}

void SaveWait::WillChangeHands(const std::string& file)
{
    toolkit_.ShowMessage(ChangesHandsMessage(file), program_, MsgIcon::None, MsgButtons::Ok);
}

}  // namespace sh3
