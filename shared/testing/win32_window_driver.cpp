#include "shared/testing/win32_window_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "shared/core/text/utf16.h"
#include "shared/core/window/window_font.h"
#include "shared/testing/win32_accessible_name_reader.h"
#include "shared/win32/win32_control_name.h"
#include "shared/win32/win32_painting.h"
#include "shared/win32/win32_text.h"
#include "shared/win32/win32_window.h"
#include "shared/win32/win32_window_class_name.h"

namespace sh3::testing {
namespace {

bool IsDropDownList(HWND control)
{
    return win32::HasWindowClass(control, L"ComboBox");
}

bool IsListBox(HWND control)
{
    return win32::HasWindowClass(control, L"ListBox");
}

LONG_PTR StyleOf(HWND control)
{
    return GetWindowLongPtrW(control, GWL_STYLE);
}

// The width of a caption's text as it draws it, in pixels.
int TextWidth(HWND control)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT size{};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.right - size.left;
}

void Key(HWND control, UINT key)
{
    SendMessageW(control, WM_KEYDOWN, key, 0);
    SendMessageW(control, WM_KEYUP, key, 0xC0000000);
    Win32WindowDriver::Pump();
}

std::string EntryText(HWND list, int index)
{
    const bool box = IsDropDownList(list);
    const LRESULT length =
        SendMessageW(list, box ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, box ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return sh3::win32::FromWide(text);
}

}  // namespace

void Win32WindowDriver::Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

HWND Win32WindowDriver::Control(std::string_view name)
{
    HWND control = Lookup(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

int Win32WindowDriver::MoveTo(std::string_view list, int index)
{
    HWND control = Control(list);
    EXPECT_NE(control, nullptr);
    if (control == nullptr)
        return -1;
    if (Selection(list) < 0)
        Key(control, VK_HOME);
    // One key at a time; a key that the window undid ends the moving.
    auto press = [&](UINT key) {
        const int before = Selection(list);
        Key(control, key);
        return Selection(list) != before;
    };
    while (Selection(list) < index && press(VK_DOWN)) { }
    while (Selection(list) > index && press(VK_UP)) { }
    return Selection(list);
}

void Win32WindowDriver::ClickEntry(std::string_view list, std::string_view entry)
{
    HWND control = Control(list);
    ASSERT_NE(control, nullptr);
    const LRESULT index = SendMessageW(control, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(sh3::win32::ToWide(entry).c_str()));
    ASSERT_NE(index, LB_ERR) << entry;
    SendMessageW(control, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    RECT r{};
    SendMessageW(control, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(control, WM_LBUTTONUP, 0, at);
    Pump();
}

void Win32WindowDriver::Click(std::string_view button)
{
    HWND control = Control(button);
    ASSERT_NE(control, nullptr);
    SendMessageW(control, BM_CLICK, 0, 0);
    Pump();
}

void Win32WindowDriver::Type(std::string_view box, std::string_view text)
{
    HWND control = Control(box);
    ASSERT_NE(control, nullptr);
    SetFocus(control);  // clicked into, as a player does
    SendMessageW(control, EM_SETSEL, 0, -1);
    for (const wchar_t c : sh3::win32::ToWide(text))
        SendMessageW(control, WM_CHAR, c, 0);
    Pump();
}

bool Win32WindowDriver::Close()
{
    HWND window = Window();
    SendMessageW(window, WM_CLOSE, 0, 0);
    Pump();
    return IsWindow(window) == FALSE;
}

void Win32WindowDriver::LetTimersRunOut()
{
    // What the timer's WM_TIMER does when its time is up.
    SendMessageW(Window(), WM_TIMER, sh3::win32::kSavedSignTimer, 0);
}

void Win32WindowDriver::PressAccessKey(char key)
{
    // What the message loop hands the dialog keyboard when Alt and a
    // letter are pressed, sent to the control with the focus (the first
    // one while the window has never had it).
    HWND focus = GetFocus();
    MSG message{};
    message.hwnd =
        focus != nullptr && IsChild(Window(), focus) ? focus : GetNextDlgTabItem(Window(), nullptr, FALSE);
    message.message = WM_SYSCHAR;
    message.wParam = static_cast<WPARAM>(static_cast<unsigned char>(key));
    message.lParam = 0x20000001;  // Alt held, one key press
    if (!IsDialogMessageW(Window(), &message))
        DispatchMessageW(&message);
    Pump();
}

void Win32WindowDriver::FocusOn(std::string_view name)
{
    HWND control = Control(name);
    ASSERT_NE(control, nullptr);
    // From now on each box takes the focus while it is shown, as a real
    // one does.
    Toolkit().whileShown = [this] { ActAsABox(); };
    if (!IsWindowVisible(Window()))
        ShowWindow(Window(), SW_SHOWNA);
    SetActiveWindow(Window());
    SetFocus(control);
    Pump();
    EXPECT_EQ(GetFocus(), control) << name;
}

void Win32WindowDriver::ActAsABox()
{
    // As a modal box: its owner disabled, the box made and active with
    // the focus on it; at its end the owner enabled and active again.
    HWND owner = Window();
    EnableWindow(owner, FALSE);
    HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME, L"BUTTON", L"OK", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0,
                               0, 120, 80, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(box);
    SetFocus(box);
    Pump();
    EnableWindow(owner, TRUE);
    DestroyWindow(box);
    Pump();
}

void Win32WindowDriver::PressEnter(std::string_view name)
{
    FocusOn(name);
    // What the message loop hands the dialog keyboard for Enter, at the
    // control with the focus.
    MSG message{};
    message.hwnd = GetFocus();
    message.message = WM_KEYDOWN;
    message.wParam = VK_RETURN;
    message.lParam = 0x001C0001;
    if (!IsDialogMessageW(Window(), &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    message.message = WM_KEYUP;
    message.lParam = static_cast<LPARAM>(0xC01C0001u);
    if (!IsDialogMessageW(Window(), &message))
        DispatchMessageW(&message);
    Pump();
}

std::string Win32WindowDriver::Focused()
{
    HWND focus = GetFocus();
    return focus != nullptr && IsChild(Window(), focus) ? win32::ControlName(focus) : std::string();
}

bool Win32WindowDriver::Has(std::string_view name)
{
    return Lookup(name) != nullptr;
}

std::string Win32WindowDriver::Title()
{
    wchar_t buffer[256] = {};
    GetWindowTextW(Window(), buffer, 256);
    return WideToUtf8(buffer);
}

std::string Win32WindowDriver::UnsavedTitle(std::string_view caption)
{
    return "*" + std::string(caption);  // as in "*Untitled - Notepad"
}

bool Win32WindowDriver::WindowVisible()
{
    return IsWindowVisible(Window()) != FALSE;
}

ControlPlace Win32WindowDriver::ClientArea()
{
    RECT r{};
    GetClientRect(Window(), &r);
    return {0, 0, r.right, r.bottom};
}

bool Win32WindowDriver::FitsTheScreen()
{
    RECT work{};
    RECT frame{};
    return SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) && GetWindowRect(Window(), &frame) &&
        frame.bottom - frame.top <= work.bottom - work.top;
}

ControlPlace Win32WindowDriver::Place(std::string_view name)
{
    HWND control = Control(name);
    if (control == nullptr)
        return {};
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::string Win32WindowDriver::Text(std::string_view name)
{
    HWND control = Control(name);
    if (control == nullptr)
        return {};
    if (IsDropDownList(control))
        return ChosenEntry(name);
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    if (win32::HasWindowClass(control, L"Button")) {
        // "&" marks the access key, "&&" is one "&".
        std::wstring shown;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == L'&' && i + 1 < text.size())
                ++i;
            shown += text[i];
        }
        text = shown;
    }
    // Captions and buttons speak the player's language: UTF-8, as the Qt
    // driver reads them.
    return WideToUtf8(text);
}

std::vector<std::string> Win32WindowDriver::EntriesTooWideForTheField(std::string_view list)
{
    std::vector<std::string> tooWide;
    HWND control = Control(list);
    if (control == nullptr)
        return {"<no drop-down list>"};
    // As the box is drawn: the room its field leaves the text, in the font
    // it draws the text in.
    // A hidden window is shown for it, then hidden again.
    const bool hidden = !IsWindowVisible(Window());
    if (hidden)
        ShowWindow(Window(), SW_SHOWNOACTIVATE);
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    const int room = sh3::win32::ClosedBoxTextRoom(control);
    if (hidden)
        ShowWindow(Window(), SW_HIDE);
    if (room < 0)
        return {"<field not drawn>"};
    HDC dc = GetDC(control);
    for (const std::string& entry : Entries(list)) {
        const std::wstring text = sh3::win32::ToWide(entry);
        HGDIOBJ old = SelectObject(dc, sh3::win32::ClosedBoxEntryFont(control, text));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        if (size.cx > room)
            tooWide.push_back(entry);
    }
    ReleaseDC(control, dc);
    return tooWide;
}

bool Win32WindowDriver::TextFits(std::string_view name)
{
    HWND control = Control(name);
    if (control == nullptr)
        return false;
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    RECT client{};
    GetClientRect(control, &client);
    // A button shows its access key's "&" as an underline, centred
    // inside its face, as far as its glyphs reach.
    if (win32::HasWindowClass(control, L"Button"))
        return win32::CentredTextWidth(win32::DrawnTextWidth(font, text, 0)) <=
            client.right - client.left - win32::ButtonCaptionMargins();
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    RECT size{};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.right - size.left <= client.right - client.left;
}

bool Win32WindowDriver::TextReadable(std::string_view name)
{
    HWND control = Control(name);
    if (control == nullptr || !win32::HasWindowClass(control, L"Static"))
        return true;
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    // The height of a font of the readable size at the window's dots per
    // inch, as the window makes its fonts.
    const int readable = MulDiv(static_cast<int>(kReadableCaptionPoints * 100), Dpi(), 7200);
    return std::abs(font.lfHeight) >= readable;
}

std::string Win32WindowDriver::AccessibleName(std::string_view name)
{
    HWND control = Control(name);
    if (control == nullptr)
        return {};
    // As a screen reader in another process asks: through oleacc, which
    // needs COM on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string accessible = win32::AccessibleNameOf(control);
    if (SUCCEEDED(com))
        CoUninitialize();
    return accessible;
}

std::vector<std::string> Win32WindowDriver::TabOrder()
{
    // As the dialog keyboard moves the focus on Tab.
    std::vector<std::string> order;
    HWND window = Window();
    HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
    for (HWND at = first; at != nullptr && order.size() < 1000;) {
        order.push_back(win32::ControlName(at));
        at = GetNextDlgTabItem(window, at, FALSE);
        if (at == first)
            break;
    }
    return order;
}

std::vector<std::string> Win32WindowDriver::Entries(std::string_view list)
{
    std::vector<std::string> entries;
    HWND control = Control(list);
    if (control == nullptr)
        return entries;
    const int count =
        static_cast<int>(SendMessageW(control, IsDropDownList(control) ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        entries.push_back(EntryText(control, i));
    return entries;
}

int Win32WindowDriver::Selection(std::string_view list)
{
    HWND control = Control(list);
    EXPECT_TRUE(control && IsDropDownList(control)) << list;
    return control ? static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0)) : -1;
}

std::vector<std::string> Win32WindowDriver::SelectedEntries(std::string_view list)
{
    std::vector<std::string> selected;
    HWND control = Control(list);
    EXPECT_TRUE(control && IsListBox(control)) << list;
    if (control == nullptr)
        return selected;
    const int count = static_cast<int>(SendMessageW(control, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (SendMessageW(control, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            selected.push_back(EntryText(control, i));
    return selected;
}

bool Win32WindowDriver::Enabled(std::string_view name)
{
    HWND control = Control(name);
    return control && IsWindowEnabled(control);
}

bool Win32WindowDriver::Shown(std::string_view name)
{
    HWND control = Control(name);
    return control && (StyleOf(control) & WS_VISIBLE) != 0;
}

bool Win32WindowDriver::Editable(std::string_view name)
{
    HWND control = Control(name);
    if (control == nullptr)
        return false;
    if (IsDropDownList(control))
        return (StyleOf(control) & 3) != CBS_DROPDOWNLIST;
    return win32::HasWindowClass(control, L"Edit") && (StyleOf(control) & ES_READONLY) == 0;
}

bool Win32WindowDriver::Framed(std::string_view name)
{
    HWND control = Control(name);
    return control &&
        ((StyleOf(control) & WS_BORDER) != 0 ||
         (GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
}

bool Win32WindowDriver::InTabOrder(std::string_view name)
{
    HWND control = Control(name);
    return control && (StyleOf(control) & WS_TABSTOP) != 0;
}

std::uint32_t Win32WindowDriver::Background(std::string_view name)
{
    // The brush the window gives the box to paint with.
    HWND control = Control(name);
    if (control == nullptr)
        return 0;
    const bool readOnly = (StyleOf(control) & ES_READONLY) != 0;
    HDC dc = GetDC(control);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(control), readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    ReleaseDC(control, dc);
    LOGBRUSH look{};
    GetObjectW(brush, sizeof look, &look);
    return (static_cast<std::uint32_t>(GetRValue(look.lbColor)) << 16) |
        (static_cast<std::uint32_t>(GetGValue(look.lbColor)) << 8) | GetBValue(look.lbColor);
}

bool Win32WindowDriver::SamePicture(std::string_view a, std::string_view b)
{
    HWND first = Control(a);
    HWND second = Control(b);
    if (first == nullptr || second == nullptr)
        return false;
    const LRESULT shown = SendMessageW(first, STM_GETIMAGE, IMAGE_BITMAP, 0);
    return shown != 0 && shown == SendMessageW(second, STM_GETIMAGE, IMAGE_BITMAP, 0);
}

}  // namespace sh3::testing

namespace sh3::testing {

std::string Win32WindowDriver::TextsOverlapping(const std::vector<std::string>& frames)
{
    struct Shown {
        std::string name;
        RECT place;
        bool text;
        bool frame;
    };
    std::vector<Shown> shown;
    HWND window = Window();
    for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        if (!IsWindowVisible(control))
            continue;
        Shown c{win32::ControlName(control), {}, false, false};
        GetWindowRect(control, &c.place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&c.place), 2);
        const bool picture = (StyleOf(control) & SS_TYPEMASK) == SS_BITMAP;
        c.text = GetWindowTextLengthW(control) > 0 && !IsDropDownList(control) &&
            (win32::HasWindowClass(control, L"Button") ||
             (win32::HasWindowClass(control, L"Static") && !picture));
        c.frame = std::find(frames.begin(), frames.end(), c.name) != frames.end();
        if (c.text && !c.frame && win32::HasWindowClass(control, L"Static")) {
            // A caption shows only its text: its rectangle may reach under
            // a box beside it, which clips it there.
            const int width = TextWidth(control);
            const LONG_PTR align = StyleOf(control) & SS_TYPEMASK;
            if (align == SS_RIGHT)
                c.place.left = std::max(c.place.left, c.place.right - width);
            else if (align == SS_CENTER)
                c.place.left += std::max(0L, (c.place.right - c.place.left - width) / 2);
            if (align != SS_RIGHT)
                c.place.right = std::min(c.place.right, c.place.left + width);
        }
        shown.push_back(c);
    }
    RECT client{};
    GetClientRect(window, &client);
    std::string overlapping;
    for (const Shown& a : shown) {
        if (!a.text)
            continue;
        if (a.place.left < 0 || a.place.top < 0 || a.place.right > client.right ||
            a.place.bottom > client.bottom)
            overlapping += a.name + " out of the window\n";
        for (const Shown& b : shown) {
            RECT both{};
            if (&a == &b || !IntersectRect(&both, &a.place, &b.place))
                continue;
            if (a.frame == b.frame)
                overlapping += a.name + " into " + b.name + "\n";
            else if (b.frame && !EqualRect(&both, &a.place))
                overlapping += a.name + " across the line of " + b.name + "\n";
        }
    }
    return overlapping;
}

}  // namespace sh3::testing
