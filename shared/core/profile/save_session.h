// One save as the player started it, from the press of Save to its last
// message. The commits of its writes wait for other programs' locks on one
// clock, ten seconds in all however many files it writes, and the window is
// told what the save meets on the way: a wait (which it shows, and which
// the player may give up), a file system that cannot lock, a file that will
// change hands.
#pragma once

#include <string>

#include "shared/core/host/host_files.h"

namespace sh3 {

// What the window does for a save (save_wait.h has the toolkit's).
class SaveAttendant {
public:
    virtual ~SaveAttendant() = default;
    // Called about every 20 ms while the save waits for another program to
    // let go of `file` (as the program names it): false gives the wait up.
    virtual bool KeepWaiting(const std::string& file) = 0;
    // The wait is over: the lock was taken, the time is up or the player
    // gave up.
    virtual void DoneWaiting() = 0;
    // `file` lies on a file system that cannot lock files, so it is saved
    // without a lock. Told once per save.
    virtual void CannotLock(const std::string& file) = 0;
    // `file` is about to be replaced and will then belong to this user:
    // its owner or group cannot be kept. Told before the file is written.
    virtual void WillChangeHands(const std::string& file) = 0;
};

// The save's scope. A session opened inside another belongs to it.
class SaveSession {
public:
    explicit SaveSession(SaveAttendant& attendant);
    ~SaveSession();
    SaveSession(const SaveSession&) = delete;
    SaveSession& operator=(const SaveSession&) = delete;

private:
    bool outermost_;
};

// How long one save waits for other programs' locks, all files together.
inline constexpr int kSaveLockWaitMilliseconds = 10000;

// For the profile store: takes the lock of the file at `hostPath` (named
// `file` in messages) for one commit, waiting what is left of the open
// save's wait (without a save, kSaveLockWaitMilliseconds). Before that, a
// file that will change hands is told.
host::FileError LockForCommit(host::FileLock& lock, const std::string& hostPath, const std::string& file);

}  // namespace sh3
