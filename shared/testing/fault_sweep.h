// Runs an action once per system call it makes, failing (or killing at)
// a different call each time, so that a test can check what each fault
// leaves on disk and whether it was reported.
#pragma once

#include <functional>
#include <string>

#include "shared/core/host/host_faults.h"

namespace sh3::testing {

// For n = 1, 2, ...: `prepare` (no faults), then `action` with the n-th
// host call getting `fault` (a kill ends the action there), then
// `check(call, n)` with the name of the call that got it. Stops once the
// action makes fewer than n calls. Returns the number of faults tried.
// Under wine, where each file call costs far more, every kSweepStride-th
// call is tried (each kind of call of a save still gets its faults).
int SweepFaults(host::faults::Fault fault, const std::function<void()>& prepare,
                const std::function<void()>& action,
                const std::function<void(const std::string& call, int n)>& check);

#ifdef _WIN32
inline constexpr int kSweepStride = 3;
#else
inline constexpr int kSweepStride = 1;
#endif

}  // namespace sh3::testing
