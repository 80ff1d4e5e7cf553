#include "shared/win32/win32_entry_painter.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace sh3::win32 {

namespace {

// A closed box's fitted font and what it was fitted for (the room of its
// field and its number of entries), kept on the box until it is destroyed.
constexpr wchar_t kFittedFont[] = L"sh3.FittedEntryFont";
constexpr wchar_t kFittedFor[] = L"sh3.FittedEntryFor";
constexpr wchar_t kTextRoom[] = L"sh3.EntryTextRoom";
constexpr UINT_PTR kFittedFontSubclass = 0x53483346;  // "SH3F"

// The text's room in an entry's rectangle: a little at both ends, clear of
// the focus frame and of a closed box's arrow.
RECT TextRect(RECT r)
{
    r.left += 3;
    r.right -= 2;
    return r;
}

std::wstring EntryText(HWND control, bool combo, UINT index)
{
    const LRESULT length = SendMessageW(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    return text;
}

int WidestEntry(HWND box, HDC dc, HFONT font)
{
    HGDIOBJ old = SelectObject(dc, font);
    int widest = 0;
    const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const std::wstring text = EntryText(box, true, static_cast<UINT>(i));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(dc, old);
    return widest;
}

LRESULT CALLBACK DropFittedFont(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(box, DropFittedFont, kFittedFontSubclass);
        if (auto* font = static_cast<HFONT>(RemovePropW(box, kFittedFont)))
            DeleteObject(font);
        RemovePropW(box, kFittedFor);
        RemovePropW(box, kTextRoom);
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

// The font a closed box draws its entry in: its own, or where its widest
// entry would not fit `room`, the same face a pixel or more smaller (as
// the Qt windows shrink a box's font), down to two thirds of its height.
HFONT ClosedBoxFont(HWND box, HDC dc, int room)
{
    HFONT own = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    const auto fittedFor =
        static_cast<std::uintptr_t>(room) << 16 | static_cast<std::uintptr_t>(count & 0xFFFF);
    SetPropW(box, kTextRoom, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(room) + 1));
    if (own == nullptr)
        return own;
    if (reinterpret_cast<std::uintptr_t>(GetPropW(box, kFittedFor)) == fittedFor + 1) {
        auto* fitted = static_cast<HFONT>(GetPropW(box, kFittedFont));
        return fitted ? fitted : own;
    }
    if (auto* old = static_cast<HFONT>(RemovePropW(box, kFittedFont)))
        DeleteObject(old);
    SetPropW(box, kFittedFor, reinterpret_cast<HANDLE>(fittedFor + 1));
    SetWindowSubclass(box, DropFittedFont, kFittedFontSubclass, 0);
    if (WidestEntry(box, dc, own) <= room)
        return own;
    LOGFONTW face{};
    GetObjectW(own, sizeof face, &face);
    const LONG height = std::labs(face.lfHeight);
    HFONT fitted = nullptr;
    for (LONG smaller = height - 1; smaller >= height * 2 / 3 && smaller > 0; --smaller) {
        if (fitted)
            DeleteObject(fitted);
        face.lfHeight = -smaller;
        fitted = CreateFontIndirectW(&face);
        if (WidestEntry(box, dc, fitted) <= room)
            break;
    }
    SetPropW(box, kFittedFont, fitted);
    return fitted ? fitted : own;
}

}  // namespace

void PaintEntry(const DRAWITEMSTRUCT& item, const EntryLook& look)
{
    const bool inClosedBox = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    const bool chosen = (item.itemState & ODS_SELECTED) != 0 && (look.chosenInClosedBox || !inClosedBox);
    HBRUSH fill = CreateSolidBrush(chosen ? look.chosen : look.background);
    FillRect(item.hDC, &item.rcItem, fill);
    DeleteObject(fill);
    if (item.itemID != static_cast<UINT>(-1)) {
        const bool combo = item.CtlType == ODT_COMBOBOX;
        const std::wstring text = EntryText(item.hwndItem, combo, item.itemID);
        if (!text.empty()) {
            RECT r = TextRect(item.rcItem);
            SetBkMode(item.hDC, TRANSPARENT);
            SetTextColor(item.hDC, look.text);
            HFONT font = inClosedBox ? ClosedBoxFont(item.hwndItem, item.hDC, r.right - r.left)
                                     : reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
            HGDIOBJ old = font ? SelectObject(item.hDC, font) : nullptr;
            DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &r,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (old)
                SelectObject(item.hDC, old);
        }
    }
    // The focus: a solid frame in the text's colour just inside the closed
    // box's field or around the list's entry with the focus, whether or not
    // the keyboard was used yet (a dotted one is lost on the chosen colour).
    // A list of several choices marks its entry with the focus while it has
    // the focus itself, whatever the state it is drawn with.
    const bool listFocus = item.CtlType == ODT_LISTBOX && GetFocus() == item.hwndItem &&
        SendMessageW(item.hwndItem, LB_GETCARETINDEX, 0, 0) == static_cast<LRESULT>(item.itemID);
    const bool focus = (item.itemState & ODS_FOCUS) != 0 || listFocus;
    if (focus && (inClosedBox || look.focusInOpenList)) {
        RECT frame = item.rcItem;
        if (inClosedBox)
            InflateRect(&frame, -1, -1);
        HBRUSH pen = CreateSolidBrush(look.text);
        FrameRect(item.hDC, &frame, pen);
        DeleteObject(pen);
    }
}

HFONT ClosedBoxEntryFont(HWND box)
{
    auto* fitted = static_cast<HFONT>(GetPropW(box, kFittedFont));
    return fitted ? fitted : reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
}

int ClosedBoxTextRoom(HWND box)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(GetPropW(box, kTextRoom))) - 1;
}

bool HandleEntryMessage(UINT message, LPARAM lParam, const EntryLook& look, int entryHeight, LRESULT& result)
{
    if (message == WM_MEASUREITEM) {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_COMBOBOX && item->CtlType != ODT_LISTBOX)
            return false;
        item->itemHeight = static_cast<UINT>(entryHeight);
        result = TRUE;
        return true;
    }
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_COMBOBOX && item->CtlType != ODT_LISTBOX)
            return false;
        PaintEntry(*item, look);
        result = TRUE;
        return true;
    }
    return false;
}

}  // namespace sh3::win32
