// Runs an action once per system call it makes, failing (or killing at)
// a different call each time, so that a test can check what each fault
// leaves on disk and whether it was reported.
#pragma once

#include <functional>
#include <string>

#include "host_faults.h"

namespace sh3::testing {

// For n = 1, 2, ...: `prepare` (no faults), then `action` with the n-th
// host call getting `fault` (a kill ends the action there), then
// `check(call, n)` with the name of the call that got it. Stops once the
// action makes fewer than n calls. Returns the number of faults tried.
int SweepFaults(host::faults::Fault fault, const std::function<void()>& prepare,
                const std::function<void()>& action,
                const std::function<void(const std::string& call, int n)>& check);

}  // namespace sh3::testing
