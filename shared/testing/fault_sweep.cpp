#include "shared/testing/fault_sweep.h"

#include <algorithm>
#include <map>
#include <vector>

namespace sh3::testing {
namespace {

// The calls to fault (counting from 1) among `calls`, the names of the
// action's calls in order: every one natively; under wine, for each name,
// its first and last call and evenly spread ones between, kWineFaultsPerCall
// in all.
std::vector<int> CallsToFault(const std::vector<std::string>& calls)
{
    std::vector<int> chosen;
#ifdef _WIN32
    std::map<std::string, std::vector<int>> byName;
    for (std::size_t i = 0; i < calls.size(); ++i)
        byName[calls[i]].push_back(static_cast<int>(i) + 1);
    for (const auto& [name, at] : byName) {
        const std::size_t n = at.size();
        const std::size_t tries = std::min<std::size_t>(n, kWineFaultsPerCall);
        for (std::size_t t = 0; t < tries; ++t)
            chosen.push_back(at[tries == 1 ? 0 : t * (n - 1) / (tries - 1)]);
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
#else
    for (std::size_t i = 0; i < calls.size(); ++i)
        chosen.push_back(static_cast<int>(i) + 1);
#endif
    return chosen;
}

}  // namespace

int SweepFaults(host::faults::Fault fault, const std::function<void()>& prepare,
                const std::function<void()>& action,
                const std::function<void(const std::string& call, int n)>& check,
                const host::faults::Injector& besides)
{
    // A run without faults names the calls.
    prepare();
    std::vector<std::string> calls;
    host::faults::SetInjector([&](const char* call) {
        calls.emplace_back(call);
        return besides ? besides(call) : host::faults::Fault::None;
    });
    action();
    host::faults::SetInjector({});

    int tried = 0;
    for (const int n : CallsToFault(calls)) {
        prepare();
        int seen = 0;
        std::string hit;
        host::faults::SetInjector([&](const char* call) {
            if (++seen != n)
                return besides ? besides(call) : host::faults::Fault::None;
            hit = call;
            return fault;
        });
        try {
            action();
        } catch (const host::faults::SimulatedKill&) {
        }
        host::faults::SetInjector({});
        if (seen < n)
            continue;  // this run made fewer calls than the first
        ++tried;
        check(hit, n);
    }
    return tried;
}

}  // namespace sh3::testing
