/*
 * Rewrites a title only when its text differs, and runs a timer once for each change in the count
 * of saves.
 */
#include "shared/win32/win32_window_title.h"

#include "shared/core/text/utf16.h"
#include "shared/core/window/window_title.h"

namespace sh3::win32 {

void ShowTitle(HWND window, const std::string& title)
{
    const std::wstring wanted = Utf8ToWide(title);
    // One character more for the terminating null, which the resize below drops.
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    shown.resize(
        static_cast<std::size_t>(GetWindowTextW(window, shown.data(), static_cast<int>(shown.size()))));
    if (shown != wanted)
        SetWindowTextW(window, wanted.c_str());
}

void SavedSignTimer::Follow(HWND window, unsigned saves)
{
    if (saves == followed_)
        return;
    followed_ = saves;
    // Setting a running timer again restarts its full time.
    SetTimer(window, kSavedSignTimer, static_cast<UINT>(kSavedSignMilliseconds), nullptr);
}

bool SavedSignTimer::TimeUp(HWND window, WPARAM timer)
{
    if (timer != kSavedSignTimer)
        return false;
    // A Win32 timer repeats until it is killed.
    KillTimer(window, kSavedSignTimer);
    return true;
}

}  // namespace sh3::win32
