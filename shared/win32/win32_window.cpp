/*
 * Ties a Win32 window to one C++ object by keeping the object's address in the window's user data.
 * Creation passes the address along, the shared window procedure stores it on WM_NCCREATE and
 * hands messages to it from then on, and destruction clears it. The message loop, the default
 * button, the title and the save timer work on the window handle alone.
 */
#include "shared/win32/win32_window.h"

#include "shared/core/text/utf16.h"
#include "shared/core/window/window_title.h"

namespace sh3::win32 {

namespace {

// The window class of a program's main window: its window procedure, the
// arrow cursor and the program's icon (resource 1). Registered once per
// module; later calls find it registered.
void RegisterWindowClass(HINSTANCE module, const wchar_t* className, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A class found here keeps the procedure it was first registered with.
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

LRESULT CALLBACK HandlerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* created = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
    }
    auto* handler = reinterpret_cast<MessageHandler*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, and those after the address is
    // cleared get the system's default handling.
    if (handler == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = handler->HandleMessage(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return result;
}

SIZE FrameSize(SIZE client, DWORD style, DWORD exStyle)
{
    // The rectangle grows outwards from 0, 0, so left and top turn negative: borders of 8 and a
    // caption side of 31 make 800 by 600 into -8, -31, 808, 608, which is 816 by 639.
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

HWND CreateHandledWindow(MessageHandler& handler, HINSTANCE module, const wchar_t* className,
                         const wchar_t* title, DWORD style, DWORD exStyle, SIZE client)
{
    RegisterWindowClass(module, className, HandlerProcedure);
    const SIZE frame = FrameSize(client, style, exStyle);
    // The handler gets messages before this call returns, and it must live until the window is
    // gone or let go.
    return CreateWindowExW(exStyle, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy,
                           nullptr, nullptr, module, &handler);
}

void SetClientSize(HWND window, SIZE client)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    const SIZE frame = FrameSize(client, style, exStyle);
    SetWindowPos(window, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DestroyHandledWindow(HWND window)
{
    if (window == nullptr || !IsWindow(window))
        return;
    // Cleared first, since DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns and
    // the handler must not get them.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

int RunMessageLoop(HWND window)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message taken here has already been dispatched; going on would handle it twice.
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void MakeDefaultButton(HWND button)
{
    SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT DefaultButtonAnswer(HWND window, HWND button)
{
    HWND pressed = button;
    // Push buttons answer WM_GETDLGCODE with one of these two flags, so a focused one is chosen
    // over `button`; other controls leave `button` in place.
    if (HWND focus = GetFocus(); focus != nullptr && IsChild(window, focus) &&
        (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0)
        pressed = focus;
    if (pressed == nullptr)
        return 0;
    return MAKELRESULT(GetDlgCtrlID(pressed), DC_HASDEFID);
}

void ShowTitle(HWND window, const std::string& title)
{
    const std::wstring wanted = Utf8ToWide(title);
    // One unit more holds the terminating null; the resize below cuts the text to the length
    // copied.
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
    // Setting a timer that is already running restarts it, so a second save gets the full time
    // again; an unchanged count leaves it running.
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
