// A Win32 window's title as the tools keep it: what the window's core says
// about unsaved work, and the timer that ends the telling of a save.
#pragma once

#include <windows.h>

#include <string>

namespace sh3::win32 {

// The timer (WM_TIMER) that ends the telling of a save in the title.
inline constexpr UINT_PTR kSavedSignTimer = 0x5A7E;

// Sets the title of `window` to `title` (UTF-8) unless it reads so already.
void ShowTitle(HWND window, const std::string& title);

// Starts kSavedSignTimer anew, to run out after the time a save is told.
void StartSavedSignTimer(HWND window);

}  // namespace sh3::win32
