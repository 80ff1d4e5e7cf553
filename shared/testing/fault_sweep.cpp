/*
 * Repeats a prepared action while an injector counts its host calls and faults a later one each
 * round, until a round ends before the chosen call is reached.
 */
#include "shared/testing/fault_sweep.h"

namespace sh3::testing {

int SweepFaults(host::faults::Fault fault, const std::function<void()>& prepare,
                const std::function<void()>& action,
                const std::function<void(const std::string& call, int n)>& check)
{
    int tried = 0;
    // With a stride of 3, an action of 5 calls is faulted at calls 1 and 4; the round for 7 ends
    // the sweep, returning 2.
    for (int n = 1;; n += kSweepStride) {
        prepare();
        int seen = 0;
        std::string hit;
        host::faults::SetInjector([&](const char* call) {
            if (++seen != n)
                return host::faults::Fault::None;
            hit = call;
            return fault;
        });
        try {
            action();
        } catch (const host::faults::SimulatedKill&) {
        }
        // Removed before `check`, whose own host calls must be neither counted nor faulted.
        host::faults::SetInjector({});
        if (seen < n)
            return tried;
        ++tried;
        check(hit, n);
    }
}

}  // namespace sh3::testing
