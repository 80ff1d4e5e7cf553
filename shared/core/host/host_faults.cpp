/*
 * Holds one injector for the process and a flag that remembers a kill until SetInjector runs
 * again.
 */
#include "shared/core/host/host_faults.h"

#include <utility>

namespace sh3::host::faults {
namespace {

struct State {
    Injector injector;
    bool killed = false;
};

State& TheState()
{
    static State state;
    return state;
}

}  // namespace

Injector SetInjector(Injector injector)
{
    State& state = TheState();
    state.killed = false;
    return std::exchange(state.injector, std::move(injector));
}

Fault Inject(const char* call)
{
    State& state = TheState();
    if (!state.injector)
        return Fault::None;
    // Tested before the injector is asked, so it is not consulted again after a kill.
    if (state.killed)
        return Fault::Fail;
    const Fault fault = state.injector(call);
    if (fault == Fault::Kill) {
        // Set before the throw, which leaves the function.
        state.killed = true;
        throw SimulatedKill{};
    }
    return fault;
}

}  // namespace sh3::host::faults
