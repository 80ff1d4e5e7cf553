// A program's window: its window procedure, through which the window
// belongs to one C++ object (that object handles every message of its
// window, from WM_NCCREATE to WM_NCDESTROY, and is told nothing once it
// lets the window go), its window class and the program's message loop.
#pragma once

#include <windows.h>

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

}  // namespace sh3::win32
