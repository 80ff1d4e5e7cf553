// The name a screen reader reads for a control: the control answers an
// accessibility client's request for its object (WM_GETOBJECT) with the
// system's own object for it, except that the name is the one given here.
// A drop-down list's own text is its chosen entry and a list's is empty,
// so neither says what the control is for without this.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace sh3::win32 {

// From now on, `control` is announced as `name` (UTF-8); the name is kept
// until the control is destroyed. Giving a control a name again replaces it.
void SetAccessibleName(HWND control, std::string_view name);

}  // namespace sh3::win32
