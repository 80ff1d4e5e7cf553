// The window class of a program's main window: its window procedure, the
// arrow cursor and the program's icon (resource 1). Registered once per
// module; later calls find it registered.
#pragma once

#include <windows.h>

namespace sh3::win32 {

void RegisterWindowClass(HINSTANCE module, const wchar_t* className, WNDPROC procedure);

}  // namespace sh3::win32
