// The toolkit services for the Win32 windows.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "shared/core/window/toolkit.h"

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
    // The system's folder dialog; the chosen folder in UTF-8, "" when the
    // player cancels.
    std::string ChooseFolder(const std::string& title, const std::string& startFolder) override;
    // On the standard error handle the program was given, else on the
    // console of the program that started it.
    void TellTerminal(const std::string& text) override;
    // The busy cursor and the note in the owner window's title; the
    // window's messages are handled, the player's input held back but for
    // Esc.
    bool KeepWaiting(const std::string& note) override;

private:
    HWND owner_ = nullptr;
    bool waiting_ = false;
    bool gaveUp_ = false;
    HWND waitWindow_ = nullptr;
    std::wstring waitTitle_;
};

// The two folder dialogs that ChooseFolder uses, with COM started on the
// calling thread, each opening on `startFolder` ("" for its own choice).
// The common item dialog, or nothing when it cannot be opened on this
// system:
std::optional<std::string> ChooseFolderWithItemDialog(HWND owner, std::string_view title,
                                                      const std::string& startFolder);
// The older folder browser, which every Windows has:
std::string ChooseFolderWithBrowseDialog(HWND owner, std::string_view title, const std::string& startFolder);

// The text after the program's name in a Windows command line, as the
// program's own command line gives it: the name (quoted or not) and the
// blanks after it removed.
std::wstring ArgumentsOf(std::wstring_view commandLine);

}  // namespace sh3::win32
