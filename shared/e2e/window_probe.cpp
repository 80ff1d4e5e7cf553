// Reads what a running program's windows show, for the end-to-end tests:
// they drive the programs with real mouse clicks and keys and ask this
// probe, from another process of the same wine session, where a control is
// and what it holds. One command a line on standard input, one answer a
// line (or a block ending in "end") on standard output. Every wait has a
// time-out and polls; nothing sleeps a fixed time.
//
//   wait-window <ms> <title>        window <hwnd> <l> <t> <r> <b> <x11 id>
//   wait-gone <ms> <hwnd>           gone
//   controls <hwnd>                 control lines, then "end"
//   get <hwnd> <id>                 control <id> <class> <visible> <enabled>
//                                     <l> <t> <r> <b> <selection> <count> <text>
//   item <hwnd> <id> <n>            item <text of entry n>
//   wait <ms> <hwnd> <id> <field> <value>   (field: visible, enabled,
//                                     selection, count, text) the control line
//   wait-dropped <ms> <hwnd> <id>   dropped <l> <t> <r> <b> <top> <item height>
//                                     (the open list's client area)
//   wait-closed <ms> <hwnd> <id>    closed
//   list-item <hwnd> <id> <n>       item-at <x> <y> (the middle of entry n of
//                                     a list box, on the screen), or
//                                     out-of-view <up or down> <x> <y> (where
//                                     to turn the wheel to bring it in view)
//   selected <hwnd> <id>            selected <0 or 1 for each entry of a list
//                                     box>
//   wait-selected <ms> <hwnd> <id> <flags>  the same, once it reads <flags>
//   sync <ms> <hwnd>                synced (the window's thread has finished
//                                     what it was doing)
//   paint <hwnd>                    painted (the window and its controls drawn
//                                     afresh, finished when it answers)
//   close <hwnd>                    closed (asked to close, as its close box
//                                     asks)
//   quit
// <id> is a control's name, such as cboYear or cboTC_3 (the name each
// control of the tools' windows carries, win32_control_name.h), or a
// control id (the buttons of a message box).
// Failures answer "error <what>"; a time-out answers "timeout <what>".
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/core/text/utf16.h"
#include "shared/win32/win32_control_name.h"
#include "shared/win32/win32_window_class_name.h"

namespace {

// One line of output: line breaks inside texts become "\n".
std::string OneLine(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

void Answer(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string Hex(HWND hwnd)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hwnd)));
    return buffer;
}

HWND ParseHwnd(const std::string& text)
{
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::stoull(text, nullptr, 16)));
}

std::wstring WindowText(HWND hwnd)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

bool IsCombo(HWND hwnd)
{
    return sh3::win32::HasWindowClass(hwnd, L"ComboBox");
}

bool IsListBox(HWND hwnd)
{
    return sh3::win32::HasWindowClass(hwnd, L"ListBox");
}

LRESULT Ask(HWND hwnd, UINT message, WPARAM w = 0, LPARAM l = 0)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(hwnd, message, w, l, SMTO_ABORTIFHUNG, 5000, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

struct ControlState {
    int id = 0;
    std::string cls;
    bool visible = false;
    bool enabled = false;
    RECT rect{};
    long long selection = -1;
    long long count = -1;
    std::string text;
};

ControlState Describe(HWND control)
{
    ControlState s;
    s.id = GetDlgCtrlID(control);
    s.cls = sh3::WideToUtf8(sh3::win32::WindowClassName(control));
    s.visible = IsWindowVisible(control);
    s.enabled = IsWindowEnabled(control);
    GetWindowRect(control, &s.rect);
    if (IsCombo(control)) {
        s.selection = Ask(control, CB_GETCURSEL);
        s.count = Ask(control, CB_GETCOUNT);
        if (s.selection >= 0) {
            const LRESULT length = Ask(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(s.selection));
            std::wstring item(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
            Ask(control, CB_GETLBTEXT, static_cast<WPARAM>(s.selection),
                reinterpret_cast<LPARAM>(item.data()));
            item.resize(wcslen(item.c_str()));
            s.text = sh3::WideToUtf8(item);
        }
    } else if (IsListBox(control)) {
        s.selection = Ask(control, LB_GETCURSEL);
        s.count = Ask(control, LB_GETCOUNT);
        s.text = sh3::WideToUtf8(WindowText(control));
    } else {
        s.text = sh3::WideToUtf8(WindowText(control));
    }
    return s;
}

std::string Line(const ControlState& s)
{
    std::ostringstream out;
    out << "control " << s.id << ' ' << s.cls << ' ' << s.visible << ' ' << s.enabled << ' ' << s.rect.left
        << ' ' << s.rect.top << ' ' << s.rect.right << ' ' << s.rect.bottom << ' ' << s.selection << ' '
        << s.count << ' ' << OneLine(s.text);
    return out.str();
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> found;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND ControlById(HWND parent, int id)
{
    for (HWND child : Children(parent))
        if (GetDlgCtrlID(child) == id)
            return child;
    return nullptr;
}

// The control of `window` named `text`: a control's name, or a control id.
HWND ControlNamed(HWND window, const std::string& text)
{
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
        return ControlById(window, std::stoi(text));
    return sh3::win32::FindNamedControl(window, text);
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> found;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Polls `ready` until it holds or `ms` have passed.
template <typename Ready> bool PollFor(long ms, Ready ready)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (ready())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Sleep(20);
    }
}

std::string Rest(std::istringstream& in)
{
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    return rest;
}

bool FieldMatches(const ControlState& s, const std::string& field, const std::string& value)
{
    if (field == "visible")
        return std::to_string(static_cast<int>(s.visible)) == value;
    if (field == "enabled")
        return std::to_string(static_cast<int>(s.enabled)) == value;
    if (field == "selection")
        return std::to_string(s.selection) == value;
    if (field == "count")
        return std::to_string(s.count) == value;
    if (field == "text")
        return OneLine(s.text) == value;
    return false;
}

void Run(const std::string& commandLine)
{
    std::istringstream in(commandLine);
    std::string command;
    in >> command;
    if (command == "wait-window") {
        long ms = 0;
        in >> ms;
        const std::wstring title = sh3::Utf8ToWide(Rest(in));
        HWND found = nullptr;
        if (!PollFor(ms, [&] {
                for (HWND w : TopLevelWindows())
                    if (IsWindowVisible(w) && WindowText(w) == title) {
                        found = w;
                        return true;
                    }
                return false;
            })) {
            Answer("timeout window " + sh3::WideToUtf8(title));
            return;
        }
        RECT r{};
        GetWindowRect(found, &r);
        const auto x11 = reinterpret_cast<ULONG_PTR>(GetPropW(found, L"__wine_x11_whole_window"));
        std::ostringstream out;
        out << "window " << Hex(found) << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom
            << ' ' << x11;
        Answer(out.str());
    } else if (command == "wait-gone") {
        long ms = 0;
        std::string hwnd;
        in >> ms >> hwnd;
        const HWND w = ParseHwnd(hwnd);
        Answer(PollFor(ms, [&] { return !IsWindow(w) || !IsWindowVisible(w); }) ? "gone" : "timeout gone");
    } else if (command == "controls") {
        std::string hwnd;
        in >> hwnd;
        for (HWND child : Children(ParseHwnd(hwnd)))
            Answer(Line(Describe(child)));
        Answer("end");
    } else if (command == "list-item" || command == "selected" || command == "wait-selected") {
        long ms = 0;
        if (command == "wait-selected")
            in >> ms;
        std::string hwnd;
        std::string name;
        in >> hwnd >> name;
        const HWND list = ControlNamed(ParseHwnd(hwnd), name);
        if (list == nullptr || !IsListBox(list)) {
            Answer("error no list box " + name);
            return;
        }
        const LRESULT count = Ask(list, LB_GETCOUNT);
        auto flags = [&] {
            std::string read;
            for (LRESULT i = 0; i < count; ++i)
                read += Ask(list, LB_GETSEL, static_cast<WPARAM>(i)) > 0 ? '1' : '0';
            return read;
        };
        if (command == "selected") {
            Answer("selected " + flags());
            return;
        }
        if (command == "wait-selected") {
            std::string wanted;
            in >> wanted;
            std::string read;
            const bool ok = PollFor(ms, [&] {
                read = flags();
                return read == wanted;
            });
            Answer((ok ? "selected " : "timeout selected ") + read);
            return;
        }
        int n = 0;
        in >> n;
        const LRESULT top = Ask(list, LB_GETTOPINDEX);
        const LRESULT height = Ask(list, LB_GETITEMHEIGHT);
        RECT client{};
        GetClientRect(list, &client);
        const long y = static_cast<long>((n - top) * height + height / 2);
        if (n < 0 || n >= count || height <= 0) {
            Answer("error no entry " + std::to_string(n));
            return;
        }
        if (n < top || y >= client.bottom) {
            // Scrolled out of view: where to turn the wheel, and which way.
            POINT middle{client.right / 2, client.bottom / 2};
            MapWindowPoints(list, nullptr, &middle, 1);
            Answer(std::string("out-of-view ") + (n < top ? "up " : "down ") + std::to_string(middle.x) +
                   " " + std::to_string(middle.y));
            return;
        }
        POINT at{client.right / 2, y};
        MapWindowPoints(list, nullptr, &at, 1);
        Answer("item-at " + std::to_string(at.x) + " " + std::to_string(at.y));
    } else if (command == "get" || command == "item" || command == "wait" || command == "wait-dropped" ||
               command == "wait-closed") {
        long ms = 0;
        if (command != "get" && command != "item")
            in >> ms;
        std::string hwnd;
        std::string name;
        in >> hwnd >> name;
        const HWND control = ControlNamed(ParseHwnd(hwnd), name);
        if (control == nullptr) {
            Answer("error no control " + name);
            return;
        }
        if (command == "get") {
            Answer(Line(Describe(control)));
        } else if (command == "item") {
            int n = 0;
            in >> n;
            const LRESULT length = Ask(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(n));
            if (length < 0) {
                Answer("error no item " + std::to_string(n));
                return;
            }
            std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
            Ask(control, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(item.data()));
            item.resize(wcslen(item.c_str()));
            Answer("item " + OneLine(sh3::WideToUtf8(item)));
        } else if (command == "wait") {
            std::string field;
            in >> field;
            const std::string value = Rest(in);
            ControlState s;
            const bool ok = PollFor(ms, [&] {
                s = Describe(control);
                return FieldMatches(s, field, value);
            });
            Answer(ok ? Line(s) : "timeout " + Line(s));
        } else if (command == "wait-dropped") {
            HWND list = nullptr;
            const bool ok = PollFor(ms, [&] {
                if (Ask(control, CB_GETDROPPEDSTATE) != TRUE)
                    return false;
                for (HWND w : TopLevelWindows())
                    if (IsWindowVisible(w) && sh3::win32::HasWindowClass(w, L"ComboLBox")) {
                        list = w;
                        return true;
                    }
                return false;
            });
            if (!ok) {
                Answer("timeout dropped");
                return;
            }
            RECT r{};
            GetClientRect(list, &r);
            MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
            std::ostringstream out;
            out << "dropped " << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << ' '
                << Ask(list, LB_GETTOPINDEX) << ' ' << Ask(list, LB_GETITEMHEIGHT);
            Answer(out.str());
        } else {
            Answer(PollFor(ms, [&] { return Ask(control, CB_GETDROPPEDSTATE) == FALSE; }) ? "closed"
                                                                                          : "timeout closed");
        }
    } else if (command == "paint") {
        std::string hwnd;
        in >> hwnd;
        const HWND window = ParseHwnd(hwnd);
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
        Answer("painted");
    } else if (command == "close") {
        std::string hwnd;
        in >> hwnd;
        Answer(PostMessageW(ParseHwnd(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0) ? "closed" : "error close");
    } else if (command == "sync") {
        long ms = 0;
        std::string hwnd;
        in >> ms >> hwnd;
        DWORD_PTR result = 0;
        Answer(
            SendMessageTimeoutW(ParseHwnd(hwnd), WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(ms), &result)
                ? "synced"
                : "timeout sync");
    } else {
        Answer("error unknown command " + command);
    }
}

}  // namespace

int main()
{
    // Lines end in LF alone, for the shell that reads them.
    _setmode(_fileno(stdout), _O_BINARY);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "quit")
            break;
        if (line.empty())
            continue;
        try {
            Run(line);
        } catch (const std::exception& e) {
            Answer(std::string("error ") + e.what());
        }
    }
    return 0;
}
