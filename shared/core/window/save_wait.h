// A save's waits and notices as the player sees them: while the save waits
// for another program's lock, the window shows it through the toolkit
// (Toolkit::KeepWaiting) and Esc gives up; a file system that cannot lock
// and a file that will change hands are said in a message box.
#pragma once

#include <string>

#include "shared/core/profile/save_session.h"
#include "shared/core/window/toolkit.h"

namespace sh3 {

// The note shown while a save waits for `file`.
std::string LockWaitNote(const std::string& file);
// The message for a file saved without a lock.
std::string CannotLockMessage(const std::string& file);
// The message before a file is replaced that will change hands.
std::string ChangesHandsMessage(const std::string& file);

// Open for the whole of one save (one press of Save): `program` titles the
// messages.
class SaveWait : private SaveAttendant {
public:
    SaveWait(Toolkit& toolkit, std::string program);
    ~SaveWait() override;
    SaveWait(const SaveWait&) = delete;
    SaveWait& operator=(const SaveWait&) = delete;

private:
    bool KeepWaiting(const std::string& file) override;
    void DoneWaiting() override;
    void CannotLock(const std::string& file) override;
    void WillChangeHands(const std::string& file) override;

    Toolkit& toolkit_;
    std::string program_;
    SaveSession session_;
};

}  // namespace sh3
