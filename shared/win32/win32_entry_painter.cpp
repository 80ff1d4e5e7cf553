#include "shared/win32/win32_entry_painter.h"

#include <string>

namespace sh3::win32 {

void PaintEntry(const DRAWITEMSTRUCT& item, const EntryLook& look)
{
    const bool inClosedBox = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    const bool chosen = (item.itemState & ODS_SELECTED) != 0 && (look.chosenInClosedBox || !inClosedBox);
    HBRUSH fill = CreateSolidBrush(chosen ? look.chosen : look.background);
    FillRect(item.hDC, &item.rcItem, fill);
    DeleteObject(fill);
    if (item.itemID != static_cast<UINT>(-1)) {
        const bool combo = item.CtlType == ODT_COMBOBOX;
        const LRESULT length =
            SendMessageW(item.hwndItem, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, item.itemID, 0);
        if (length > 0) {
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            SendMessageW(item.hwndItem, combo ? CB_GETLBTEXT : LB_GETTEXT, item.itemID,
                         reinterpret_cast<LPARAM>(text.data()));
            text.resize(wcslen(text.c_str()));
            // A little room at both ends: clear of the focus frame and of a
            // closed box's arrow.
            RECT r = item.rcItem;
            r.left += 3;
            r.right -= 2;
            SetBkMode(item.hDC, TRANSPARENT);
            SetTextColor(item.hDC, look.text);
            HFONT font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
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
