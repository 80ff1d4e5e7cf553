#include "shared/win32/win32_program_start.h"

#include <windows.h>

#include "shared/core/text/utf16.h"
#include "shared/core/window/program_language.h"

namespace sh3::win32 {
namespace {

// Writes `text` (UTF-8) to a console handle as characters, or to a file
// or pipe as its bytes; false when `handle` is neither.
bool WriteText(HANDLE handle, const std::string& text)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        std::wstring wide = Utf8ToWide(text);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
    }
    if (GetFileType(handle) == FILE_TYPE_UNKNOWN)
        return false;
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &written,
                       nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

// Shows `text` where the player who started the program sees it.
void Tell(const std::string& text, DWORD standardHandle, const ProgramInfo& info, bool failure)
{
    if (text.empty() || TellStarter(text, standardHandle))
        return;
    MessageBoxW(nullptr, Utf8ToWide(text).c_str(), Utf8ToWide(info.name).c_str(),
                MB_OK | (failure ? MB_ICONSTOP : MB_ICONINFORMATION));
}

}  // namespace

bool TellStarter(const std::string& text, DWORD standardHandle)
{
    if (WriteText(GetStdHandle(standardHandle), text))
        return true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    // The console's prompt was shown when the program started: the text
    // begins on a line of its own.
    const bool written = WriteText(console, "\n" + text);
    if (console != INVALID_HANDLE_VALUE)
        CloseHandle(console);
    FreeConsole();
    return written;
}

std::optional<int> AnswerWithoutWindow(const std::vector<std::string>& arguments, const ProgramInfo& info)
{
    UseProgramLanguage(arguments);
    const std::optional<CommandLineAnswer> answer = AnswerBeforeWindow(arguments, info);
    if (!answer)
        return std::nullopt;
    Tell(answer->out, STD_OUTPUT_HANDLE, info, false);
    Tell(answer->err, STD_ERROR_HANDLE, info, true);
    return answer->status;
}

}  // namespace sh3::win32
