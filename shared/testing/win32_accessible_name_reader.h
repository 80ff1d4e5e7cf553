// Reads a control's name, role and value as a screen reader in another
// process does.
#pragma once

#include <windows.h>

#include <string>

namespace sh3::win32 {

// The name an accessibility client reads for `control` (the system's
// object for its client area, as a screen reader asks for it); empty when
// there is none. COM must be set up on the calling thread.
std::string AccessibleNameOf(HWND control);

// What the same object says the control is (its role, ROLE_SYSTEM_...; 0
// for none) and holds (its value, as a screen reader reads a box's chosen
// entry; empty for none).
long AccessibleRoleOf(HWND control);
std::string AccessibleValueOf(HWND control);

}  // namespace sh3::win32
