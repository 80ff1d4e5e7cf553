/*
 * Offers each message to the dialog keyboard handling first and dispatches only what that has not
 * consumed.
 */
#include "shared/win32/win32_message_loop.h"

namespace sh3::win32 {

int RunMessageLoop(HWND window)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace sh3::win32
