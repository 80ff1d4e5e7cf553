/*
 * Registers a window class unless the module already has one of that name; the class found keeps
 * its first procedure, whatever a later call passes.
 */
#include "shared/win32/win32_window_class.h"

namespace sh3::win32 {

void RegisterWindowClass(HINSTANCE module, const wchar_t* className, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    // The size must be filled in before the system is given the structure.
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(module, className, &windowClass))
        return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(1));
    windowClass.hbrBackground = nullptr;  // each window paints its own in WM_ERASEBKGND
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

}  // namespace sh3::win32
