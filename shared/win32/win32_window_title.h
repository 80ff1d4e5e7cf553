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

// The timer of `window` that ends the telling of a save in its title.
class SavedSignTimer {
public:
    // Starts the timer anew when `saves`, the core's count of saves, has
    // grown since it was last followed.
    void Follow(HWND window, unsigned saves);

    // True when WM_TIMER's `timer` is this one, which then stops: the
    // window tells its core and shows its title again.
    static bool TimeUp(HWND window, WPARAM timer);

private:
    unsigned followed_ = 0;
};

}  // namespace sh3::win32
