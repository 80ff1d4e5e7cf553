/*
 * Keeps one process-wide record of the open save, set and cleared by the outermost SaveSession, so
 * that successive LockForCommit calls draw on one wait budget and report to one attendant.
 */
#include "shared/core/profile/save_session.h"

#include <chrono>

namespace sh3 {
namespace {

struct OpenSave {
    // Not owned, so it must outlive the session; null means no save is open.
    SaveAttendant* attendant = nullptr;
    std::chrono::steady_clock::duration waited{};
    bool gaveUp = false;
    bool toldCannotLock = false;
};

OpenSave& Current()
{
    static OpenSave save;
    return save;
}

}  // namespace

SaveSession::SaveSession(SaveAttendant& attendant) : outermost_(Current().attendant == nullptr)
{
    // An inner session leaves the record alone: its own attendant is ignored and the time already
    // waited still counts.
    if (outermost_)
        Current() = OpenSave{&attendant};
}

SaveSession::~SaveSession()
{
    if (outermost_)
        Current() = OpenSave{};
}

host::FileError LockForCommit(host::FileLock& lock, const std::string& hostPath, const std::string& file)
{
    OpenSave& save = Current();
    if (!save.attendant)
        return lock.Lock(hostPath, kSaveLockWaitMilliseconds);
    if (host::ReplacingChangesOwner(hostPath))
        save.attendant->WillChangeHands(file);
    const auto budget = std::chrono::milliseconds(kSaveLockWaitMilliseconds);
    // After 7,500 ms of waiting, 2,500 are left for the next file; once gaveUp is set, later files
    // get 0.
    const int left = save.gaveUp || save.waited >= budget
        ? 0
        : static_cast<int>(
              std::chrono::duration_cast<std::chrono::milliseconds>(budget - save.waited).count());
    bool waiting = false;
    const auto start = std::chrono::steady_clock::now();
    const host::FileError result = lock.Lock(hostPath, left, [&] {
        waiting = true;
        if (save.attendant->KeepWaiting(file))
            return true;
        save.gaveUp = true;
        return false;
    });
    save.waited += std::chrono::steady_clock::now() - start;
    // DoneWaiting follows only if KeepWaiting was called for this file.
    if (waiting)
        save.attendant->DoneWaiting();
    if (result == host::FileError::CannotLock && !save.toldCannotLock) {
        save.toldCannotLock = true;
        save.attendant->CannotLock(file);
    }
    return result;
}

}  // namespace sh3
