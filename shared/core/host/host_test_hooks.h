// Hooks through which tests put the path helpers into a known state. The
// programs never call them.
#pragma once

#include <string>

namespace sh3::testing {

// Makes AppFolder answer `folder` (already in folder form) instead of the
// executable's folder; an empty text restores the real answer.
void OverrideAppFolder(std::string folder);

}  // namespace sh3::testing
