// A program's window: its window procedure, through which the window
// belongs to one C++ object (that object handles every message of its
// window, from WM_NCCREATE to WM_NCDESTROY, and is told nothing once it
// lets the window go), its window class, its title and the program's
// message loop.
#pragma once

#include <windows.h>

#include <string>

namespace sh3::win32 {

class MessageHandler {
public:
    // One message of the window; `window` is its handle (also on the first
    // message, before CreateWindowExW returns it).
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~MessageHandler() = default;
};

// A top-level window of class `className` (registered here on first use)
// whose messages go to `handler`, hidden, its frame sized for a client area
// of `client` pixels. Null when it cannot be made.
HWND CreateHandledWindow(MessageHandler& handler, HINSTANCE module, const wchar_t* className,
                         const wchar_t* title, DWORD style, DWORD exStyle, SIZE client);

// Resizes `window` to a client area of `client` pixels, where it is.
void SetClientSize(HWND window, SIZE client);

// Destroys `window` without telling its handler, which is going away.
void DestroyHandledWindow(HWND window);

// The program's message loop, with the keyboard of a dialog (Tab, arrow
// keys) in its main window `window`. Runs until WM_QUIT; returns its exit
// code.
int RunMessageLoop(HWND window);

// Makes `button` the window's default button: Enter presses it wherever
// the focus is but on another push button, which Enter then presses (as
// a dialog's keyboard does). The window answers DM_GETDEFID, which the
// dialog keyboard asks on Enter, with DefaultButtonAnswer.
void MakeDefaultButton(HWND button);
LRESULT DefaultButtonAnswer(HWND window, HWND button);

// The title as the tools keep it: what the window's core says about
// unsaved work, and the timer that ends the telling of a save.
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
