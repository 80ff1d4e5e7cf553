#include "win32_toolkit.h"

#include <cstdio>

#include "utf16.h"

namespace sh3::win32 {

MsgAnswer Win32Toolkit::ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                                    MsgButtons buttons)
{
    UINT type = MB_TASKMODAL;
    type |= icon == MsgIcon::Stop ? MB_ICONSTOP : icon == MsgIcon::Question ? MB_ICONQUESTION : 0;
    // The three-button sets are a Yes/No/Cancel box whose text says what
    // Yes and No do; Cancel is the default, as in every set that has it.
    std::string shown = text;
    switch (buttons) {
    case MsgButtons::Ok:
        type |= MB_OK;
        break;
    case MsgButtons::OkCancel:
        type |= MB_OKCANCEL | MB_DEFBUTTON2;
        break;
    case MsgButtons::SaveDiscardCancel:
        type |= MB_YESNOCANCEL | MB_DEFBUTTON3;
        shown += "\n\nYes: save.  No: discard.";
        break;
    case MsgButtons::OverwriteReloadCancel:
        type |= MB_YESNOCANCEL | MB_DEFBUTTON3;
        shown += "\n\nYes: overwrite.  No: reload.";
        break;
    }
    const int answer = MessageBoxW(owner_, Utf8ToWide(shown).c_str(), Utf8ToWide(title).c_str(), type);
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::OkCancel:
        return answer == IDOK ? MsgAnswer::Ok : MsgAnswer::Cancel;
    case MsgButtons::SaveDiscardCancel:
        return answer == IDYES ? MsgAnswer::Save : answer == IDNO ? MsgAnswer::Discard : MsgAnswer::Cancel;
    case MsgButtons::OverwriteReloadCancel:
        return answer == IDYES ? MsgAnswer::Overwrite
            : answer == IDNO   ? MsgAnswer::Reload
                               : MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

void Win32Toolkit::Beep()
{
    MessageBeep(MB_OK);
}

void Win32Toolkit::EndProgram(int status)
{
    // Every write has been completed when it returned, so nothing is lost.
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(status));
}

std::string Win32Toolkit::CommandLine()
{
    return WideToUtf8(ArgumentsOf(GetCommandLineW()));
}

std::wstring ArgumentsOf(std::wstring_view line)
{
    std::size_t i = 0;
    if (!line.empty() && line[0] == L'"') {
        i = line.find(L'"', 1);
        i = i == std::wstring_view::npos ? line.size() : i + 1;
    } else {
        while (i < line.size() && line[i] != L' ' && line[i] != L'\t')
            ++i;
    }
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t'))
        ++i;
    return std::wstring(line.substr(i));
}

}  // namespace sh3::win32
