// Hooks through which tests put the shared layer into a known state. The
// programs never call them.
#pragma once

#include <string>

namespace sh3 {

namespace testing {
// Makes AppFolder answer `folder` (already in folder form) instead of the
// executable's folder; an empty text restores the real answer.
void OverrideAppFolder(std::string folder);
// Forgets every cached copy of a file, as a fresh program start would.
void ForgetCachedFiles();
}  // namespace testing

}  // namespace sh3
