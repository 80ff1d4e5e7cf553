// Reads a control's name as a screen reader in another process does.
#pragma once

#include <windows.h>

#include <string>

namespace sh3::win32 {

// The name an accessibility client reads for `control` (the system's
// object for its client area, as a screen reader asks for it); empty when
// there is none. COM must be set up on the calling thread.
std::string AccessibleNameOf(HWND control);

}  // namespace sh3::win32
