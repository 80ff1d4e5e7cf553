// The program's message loop, with the keyboard of a dialog (Tab, arrow
// keys) in its main window.
#pragma once

#include <windows.h>

namespace sh3::win32 {

// Runs until WM_QUIT; returns its exit code.
int RunMessageLoop(HWND window);

}  // namespace sh3::win32
