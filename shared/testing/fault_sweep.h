// Runs an action once per system call it makes, failing (or killing at)
// a different call each time, so that a test can check what each fault
// leaves on disk and whether it was reported.
#pragma once

#include <functional>
#include <string>

#include "shared/core/host/host_faults.h"

namespace sh3::testing {

// A first run of `action` without faults names its calls. Then for each
// call n chosen among them: `prepare` (no faults), then `action` with the
// n-th host call getting `fault` (a kill ends the action there), then
// `check(call, n)` with the name of the call that got it. Returns the
// number of faults tried. Natively every call is chosen; under wine, where
// each file call costs far more, kWineFaultsPerCall calls of each name (the
// first, the last and evenly spread ones), so each kind of call of a save
// still gets its faults. `besides`, when given, answers every other call
// (a folder that refuses new files throughout, say).
int SweepFaults(host::faults::Fault fault, const std::function<void()>& prepare,
                const std::function<void()>& action,
                const std::function<void(const std::string& call, int n)>& check,
                const host::faults::Injector& besides = {});

inline constexpr int kWineFaultsPerCall = 3;

// A test that walks a save's calls itself tries every kSweepStride-th one
// under wine, for the same reason.
#ifdef _WIN32
inline constexpr int kSweepStride = 3;
#else
inline constexpr int kSweepStride = 1;
#endif

}  // namespace sh3::testing
