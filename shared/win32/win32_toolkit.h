// The toolkit services for the Win32 windows.
#pragma once

#include <windows.h>

#include "toolkit.h"

namespace sh3::win32 {

class Win32Toolkit : public Toolkit {
public:
    // The window that message boxes belong to (may stay unset).
    void SetOwnerWindow(HWND owner) { owner_ = owner; }

    MsgAnswer ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                          MsgButtons buttons) override;
    void Beep() override;
    [[noreturn]] void EndProgram(int status) override;
    std::string CommandLine() override;

private:
    HWND owner_ = nullptr;
};

// The text after the program's name in a Windows command line, as the
// program's own command line gives it: the name (quoted or not) and the
// blanks after it removed.
std::wstring ArgumentsOf(std::wstring_view commandLine);

}  // namespace sh3::win32
