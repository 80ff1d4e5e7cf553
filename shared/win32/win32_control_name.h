// A control's name ("cboTC_3", "cmdSave") as the control itself carries it:
// a window property holding a global atom of the name. Anyone who can see
// the window reads it the same way: the window in its own process, and
// the end-to-end tests' probe from another.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace sh3::win32 {

// The property's name.
inline constexpr wchar_t kControlNameProperty[] = L"sh3.ControlName";

// The name `control` carries; empty when it carries none.
std::string ControlName(HWND control);

// The control in `window` (at any depth) that carries `name`, or nullptr.
HWND FindNamedControl(HWND window, std::string_view name);

}  // namespace sh3::win32
