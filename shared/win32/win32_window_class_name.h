// The window class a window was made with ("ComboBox", "ListBox", "Edit").
#pragma once

#include <windows.h>

#include <string>

namespace sh3::win32 {

// The class name as the system reports it; "" for no window.
std::wstring WindowClassName(HWND window);
// True when `window` is of class `className`, letter case ignored, as the
// system itself compares class names.
bool HasWindowClass(HWND window, const wchar_t* className);

}  // namespace sh3::win32
