/*
 * Reads a window's class name from the system; a failed query gives an empty name, which matches
 * no real class.
 */
#include "shared/win32/win32_window_class_name.h"

namespace sh3::win32 {

std::wstring WindowClassName(HWND window)
{
    wchar_t name[257] = {};  // class names are at most 256 characters
    const int length = GetClassNameW(window, name, 257);
    return std::wstring(name, length > 0 ? length : 0);
}

bool HasWindowClass(HWND window, const wchar_t* className)
{
    return _wcsicmp(WindowClassName(window).c_str(), className) == 0;
}

}  // namespace sh3::win32
