// A seam in the host's file calls through which tests make any of them
// fail, or end the save at it as a kill would, to check that no fault
// leaves a file half-written or goes unreported. The programs never set
// an injector: each call then costs one test of an empty function.
#pragma once

#include <functional>

namespace sh3::host::faults {

enum class Fault {
    None,
    Fail,     // the call fails as with an I/O error
    Missing,  // the call fails as when the name is not found (for a moment)
    Refused,  // the call fails as when permission is refused
    Kill,     // the call never returns: SimulatedKill is thrown
};

// Thrown where a kill was injected. Not a std::exception, so that no
// handler of the program takes it for a failure to report.
struct SimulatedKill { };

// Asked before each call with the call's name ("open", "write", ...).
using Injector = std::function<Fault(const char* call)>;

// Installs the injector (an empty one removes it); returns the old one.
Injector SetInjector(Injector injector);

// Called by the host layer before a call: the fault to act out (None,
// Fail, Missing or Refused). Throws SimulatedKill for a kill; every call after a
// kill fails, as nothing runs after a real one.
Fault Inject(const char* call);

}  // namespace sh3::host::faults
