#include "shared/win32/win32_toolkit.h"

#include <commctrl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

#include "shared/core/language/message_catalogue.h"
#include "shared/core/text/utf16.h"
#include "shared/win32/win32_program_start.h"

namespace sh3::win32 {
namespace {

// The window the next message box of this thread opens over, and the hook
// that places it there when it is first activated (a message box places
// itself in the middle of the screen).
thread_local HWND boxOwner = nullptr;
thread_local HHOOK boxHook = nullptr;

// Puts `box` in the middle of `owner`, whole on the owner's monitor.
void PlaceOver(HWND box, HWND owner)
{
    RECT over{};
    RECT rect{};
    if (!GetWindowRect(owner, &over) || !GetWindowRect(box, &rect))
        return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    LONG x = over.left + (over.right - over.left - width) / 2;
    LONG y = over.top + (over.bottom - over.top - height) / 2;
    x = x > work.right - width ? work.right - width : x;
    x = x < work.left ? work.left : x;
    y = y > work.bottom - height ? work.bottom - height : y;
    y = y < work.top ? work.top : y;
    SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK PlaceBoxOverOwner(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = boxHook;
    wchar_t className[8] = {};
    if (code == HCBT_ACTIVATE && boxOwner && GetClassNameW(reinterpret_cast<HWND>(wParam), className, 8) &&
        std::wstring(className) == L"#32770") {
        PlaceOver(reinterpret_cast<HWND>(wParam), boxOwner);
        boxOwner = nullptr;
        boxHook = nullptr;
        UnhookWindowsHookEx(hook);
        return 0;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

// The system's task dialog, where the loaded Common Controls have one
// (version 6, which the programs' manifest asks for); null elsewhere.
using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
TaskDialogFunction TaskDialogOfTheSystem()
{
    static const HMODULE controls = LoadLibraryW(L"comctl32.dll");
    return controls == nullptr ? nullptr
                               : reinterpret_cast<TaskDialogFunction>(
                                     reinterpret_cast<void*>(GetProcAddress(controls, "TaskDialogIndirect")));
}

// A question with three answers of its own, its buttons in the player's
// language as its text is: "Save", "Discard", "Cancel" (or "Overwrite",
// "Reload", "Cancel"), Cancel the default and the answer of Escape and of
// the close box. Returns IDYES for the first, IDNO for the second, IDCANCEL
// for Cancel; 0 when the system has no task dialog.
int AskWithButtonsOfOurOwn(HWND owner, const std::wstring& text, const std::wstring& title, HICON icon,
                           MsgButtons buttons)
{
    const TaskDialogFunction taskDialog = TaskDialogOfTheSystem();
    if (taskDialog == nullptr)
        return 0;
    const bool save = buttons == MsgButtons::SaveDiscardCancel;
    const std::wstring first = Utf8ToWide(Tr(save ? "Save" : "Overwrite"));
    const std::wstring second = Utf8ToWide(Tr(save ? "Discard" : "Reload"));
    const std::wstring cancel = Utf8ToWide(Tr("Cancel"));
    const TASKDIALOG_BUTTON answers[] = {
        {IDYES, first.c_str()}, {IDNO, second.c_str()}, {IDCANCEL, cancel.c_str()}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | (icon ? TDF_USE_HICON_MAIN : 0);
    config.pszWindowTitle = title.c_str();
    config.hMainIcon = icon;
    config.pszContent = text.c_str();
    config.cButtons = 3;
    config.pButtons = answers;
    config.nDefaultButton = IDCANCEL;
    // Over its window, where the player looks, once it has its size.
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(owner);
    config.pfCallback = [](HWND box, UINT notification, WPARAM, LPARAM, LONG_PTR owner) -> HRESULT {
        if (notification == TDN_CREATED && owner != 0 && IsWindowVisible(reinterpret_cast<HWND>(owner)))
            PlaceOver(box, reinterpret_cast<HWND>(owner));
        return S_OK;
    };
    int answer = 0;
    if (FAILED(taskDialog(&config, &answer, nullptr, nullptr)))
        return 0;
    return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}

}  // namespace

MsgAnswer Win32Toolkit::ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                                    MsgButtons buttons)
{
    UINT type = MB_TASKMODAL;
    type |= icon == MsgIcon::Stop      ? MB_ICONSTOP
        : icon == MsgIcon::Question    ? MB_ICONQUESTION
        : icon == MsgIcon::Information ? MB_ICONINFORMATION
                                       : 0;
    // The three-button sets have buttons of their own words; where the
    // system cannot show them, a Yes/No/Cancel box whose text says what
    // Yes and No do. Cancel is the default, as in every set that has it
    // but OkDefaultCancel.
    std::string shown = text;
    switch (buttons) {
    case MsgButtons::Ok:
        type |= MB_OK;
        break;
    case MsgButtons::OkCancel:
        type |= MB_OKCANCEL | MB_DEFBUTTON2;
        break;
    case MsgButtons::OkDefaultCancel:
        type |= MB_OKCANCEL | MB_DEFBUTTON1;
        break;
    case MsgButtons::SaveDiscardCancel:
        type |= MB_YESNOCANCEL | MB_DEFBUTTON3;
        shown += Tr("\n\nYes: save.  No: discard.");
        break;
    case MsgButtons::OverwriteReloadCancel:
        type |= MB_YESNOCANCEL | MB_DEFBUTTON3;
        shown += Tr("\n\nYes: overwrite.  No: reload.");
        break;
    }
    // Over its window, where the player looks, when the window is shown.
    if (owner_ && IsWindowVisible(owner_) && !boxHook) {
        boxOwner = owner_;
        boxHook = SetWindowsHookExW(WH_CBT, PlaceBoxOverOwner, nullptr, GetCurrentThreadId());
        if (!boxHook)
            boxOwner = nullptr;
    }
    int answer = 0;
    if (buttons == MsgButtons::SaveDiscardCancel || buttons == MsgButtons::OverwriteReloadCancel) {
        const LPCWSTR iconName = icon == MsgIcon::Stop ? MAKEINTRESOURCEW(32513) /* IDI_HAND */
            : icon == MsgIcon::Question                ? MAKEINTRESOURCEW(32514) /* IDI_QUESTION */
            : icon == MsgIcon::Information             ? MAKEINTRESOURCEW(32516) /* IDI_ASTERISK */
                                                       : nullptr;
        answer = AskWithButtonsOfOurOwn(owner_, Utf8ToWide(text), Utf8ToWide(title),
                                        iconName ? LoadIconW(nullptr, iconName) : nullptr, buttons);
    }
    if (answer == 0)
        answer = MessageBoxW(owner_, Utf8ToWide(shown).c_str(), Utf8ToWide(title).c_str(), type);
    if (boxHook) {  // never activated
        UnhookWindowsHookEx(boxHook);
        boxHook = nullptr;
        boxOwner = nullptr;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::OkCancel:
    case MsgButtons::OkDefaultCancel:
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

bool Win32Toolkit::KeepWaiting(const std::string& note)
{
    if (note.empty()) {
        if (waiting_ && IsWindow(waitWindow_))
            SetWindowTextW(waitWindow_, waitTitle_.c_str());
        if (waiting_)
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
        waiting_ = false;
        return true;
    }
    if (!waiting_) {
        waiting_ = true;
        gaveUp_ = false;
        waitWindow_ = owner_ ? owner_ : GetActiveWindow();
        waitTitle_.clear();
        if (waitWindow_) {
            waitTitle_.resize(static_cast<std::size_t>(GetWindowTextLengthW(waitWindow_)) + 1);
            waitTitle_.resize(static_cast<std::size_t>(
                GetWindowTextW(waitWindow_, waitTitle_.data(), static_cast<int>(waitTitle_.size()))));
        }
    }
    if (waitWindow_)
        SetWindowTextW(waitWindow_, (waitTitle_ + L" - " + Utf8ToWide(note)).c_str());
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the program's own loop
            gaveUp_ = true;
            break;
        }
        const bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
        if (key && msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            gaveUp_ = true;
        if (key || (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
            (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK))
            continue;  // no command while the save waits
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    return !gaveUp_;
}

void Win32Toolkit::Beep()
{
    MessageBeep(MB_OK);
}

void Win32Toolkit::EndProgram(int status)
{
    // Every write has been completed when it returned, so nothing is lost.
    std::fflush(nullptr);
    // Does not unwind the stack, so destructors of local objects in the callers do not run.
    ExitProcess(static_cast<UINT>(status));
}

void Win32Toolkit::TellTerminal(const std::string& text)
{
    TellStarter(text + "\n", STD_ERROR_HANDLE);
}

std::string Win32Toolkit::ChooseFolder(const std::string& title, const std::string& startFolder)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::optional<std::string> folder = ChooseFolderWithItemDialog(owner_, title, startFolder);
    if (!folder)
        folder = ChooseFolderWithBrowseDialog(owner_, title, startFolder);
    // S_FALSE, for a thread that had COM already, is a success too and needs its own
    // CoUninitialize. A failure such as RPC_E_CHANGED_MODE must not be balanced, or COM would be
    // taken from whoever started it.
    if (SUCCEEDED(com))
        CoUninitialize();
    return *folder;
}

std::optional<std::string> ChooseFolderWithItemDialog(HWND owner, std::string_view title,
                                                      const std::string& startFolder)
{
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
        return std::nullopt;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Adds to the dialog's default options instead of replacing them; FOS_FORCEFILESYSTEM keeps
    // out items that have no file system path.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    const std::wstring caption = Utf8ToWide(title);
    dialog->SetTitle(caption.c_str());
    IShellItem* start = nullptr;
    // A start folder that no longer exists gives no shell item, and the dialog then opens where it
    // likes.
    if (!startFolder.empty() &&
        SUCCEEDED(
            SHCreateItemFromParsingName(Utf8ToWide(startFolder).c_str(), nullptr, IID_PPV_ARGS(&start)))) {
        dialog->SetFolder(start);
        start->Release();
    }
    const HRESULT shown = dialog->Show(owner);
    std::optional<std::string> folder;
    if (SUCCEEDED(shown)) {
        // Filled with an empty string at once, so that an item whose path cannot be read does not
        // bring up the second dialog.
        folder.emplace();
        IShellItem* item = nullptr;
        if (SUCCEEDED(dialog->GetResult(&item))) {
            PWSTR path = nullptr;
            if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                *folder = WideToUtf8(path);
                CoTaskMemFree(path);
            }
            item->Release();
        }
    } else if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        folder.emplace();
    }
    // Any other failure: the dialog could not be shown, and the caller
    // asks with the folder browser instead.
    dialog->Release();
    return folder;
}

std::string ChooseFolderWithBrowseDialog(HWND owner, std::string_view title, const std::string& startFolder)
{
    const std::wstring caption = Utf8ToWide(title);
    const std::wstring start = Utf8ToWide(startFolder);
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = caption.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    // The browser opens on the start folder once it is shown.
    info.lParam = reinterpret_cast<LPARAM>(start.c_str());
    // The lambda captures nothing, as it must to become a plain function pointer; the start folder
    // reaches it through lParam. TRUE tells the browser that the data is a path and not an item
    // list.
    info.lpfn = [](HWND dialog, UINT message, LPARAM, LPARAM data) -> int {
        if (message == BFFM_INITIALIZED && *reinterpret_cast<const wchar_t*>(data) != L'\0')
            SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
        return 0;
    };
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (chosen == nullptr)
        return {};
    // Room for the longest path the system allows, not only MAX_PATH.
    std::wstring path(32768, L'\0');
    if (!SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT))
        path.clear();
    CoTaskMemFree(chosen);
    // Cuts the buffer at its terminating null: for C:\Games, 32768 characters shrink to 8. After a
    // failure the path is empty and stays so.
    path.resize(wcslen(path.c_str()));
    return WideToUtf8(path);
}

std::string Win32Toolkit::CommandLine()
{
    return WideToUtf8(ArgumentsOf(GetCommandLineW()));
}

// From "C:\My Tools\a.exe"  -x  1 this returns -x  1, with the blanks between the arguments kept.
// An unquoted name ends at the first space or tab. When the closing quote is missing, the whole
// line counts as the name and the result is empty.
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
