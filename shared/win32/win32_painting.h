// The owner-drawn entries of choice boxes and lists: text in the control's
// own font on a colour of the window's look, the chosen entry on another.
#pragma once

#include <windows.h>

#include <string>

namespace sh3::win32 {

struct EntryLook {
    COLORREF text;
    COLORREF background;
    COLORREF chosen;
    // The chosen entry also stands out in a closed choice box's field (not
    // only in an open list).
    bool chosenInClosedBox;
    // A list also shows which entry has the focus (a closed box with the
    // focus always shows a frame inside its field).
    bool focusInOpenList;
};

// Draws one entry as WM_DRAWITEM asks.
void PaintEntry(const DRAWITEMSTRUCT& item, const EntryLook& look);

// The font a closed choice box draws `text` in: the box's own, or a
// smaller one where the text would not fit the field clear of the arrow.
HFONT ClosedBoxEntryFont(HWND box, const std::wstring& text);

// The width in pixels the closed box's entry text was last drawn in; -1
// before it was drawn.
int ClosedBoxTextRoom(HWND box);

// Answers WM_MEASUREITEM and WM_DRAWITEM for the window's owner-drawn choice
// boxes and lists, each entry `entryHeight` pixels high. True with `result`
// set when `message` was one of them.
bool HandleEntryMessage(UINT message, LPARAM lParam, const EntryLook& look, int entryHeight, LRESULT& result);

}  // namespace sh3::win32
