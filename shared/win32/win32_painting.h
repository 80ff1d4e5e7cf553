// What the Win32 windows draw with: the owner-drawn entries of choice boxes
// and lists (text in the control's own font on a colour of the window's
// look, the chosen entry on another), the windows' fonts, the pictures
// among the program's resources, a core's colours as the Win32 API takes
// them, and small drawing helpers.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shared/core/window/rgb_colour.h"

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

// Answers the push buttons' NM_CUSTOMDRAW (WM_NOTIFY): each is drawn with
// the system's face and a caption of the window's own, in the button's
// font struck twice a pixel apart, black or, disabled, grey: the system's
// own thin strokes read lighter than the window's captions, and an enabled
// button looked disabled. True with `result` set when `message` was one.
bool HandleButtonDrawing(UINT message, LPARAM lParam, LRESULT& result);

// The pixels of a push button's width that HandleButtonDrawing leaves
// beside its caption: the face's edges (the theme's, where one is in use)
// and the pixel the second strike takes.
int ButtonCaptionMargins();

// Fonts of the Win32 windows: the first of a window's font families that
// the system has, at a size in points for the screen's dots per inch.
// The first of `families` that this system has as a TrueType font, which
// keeps its widths at every size. A family that the system substitutes
// another for, or has only as bitmaps, is passed over; with none of them,
// `fallback`.
std::wstring InstalledFontFamily(std::span<const std::string_view> families, const wchar_t* fallback);

// A font of `face` at `points` for `dpi` dots per inch.
HFONT MakeFont(const std::wstring& face, double points, int dpi, bool bold = false);

// Pictures of the Win32 windows: 24-bit bitmaps among the program's
// resources (BITMAP), drawn with the plain Win32 API.
// Where a picture is to show the window's colour through, its pixels hold
// this colour (which none of the pictures uses otherwise).
inline constexpr COLORREF kSeeThroughColour = RGB(255, 0, 255);

// The bitmap resource `resourceId` of `module` as a 24-bit bitmap of `size`
// pixels, scaled smoothly where its own size differs; its see-through
// pixels take `seeThrough` where given. Null when the resource is missing.
HBITMAP LoadPicture(HMODULE module, int resourceId, SIZE size,
                    std::optional<COLORREF> seeThrough = std::nullopt);

// Small drawing helpers that both Win32 windows use.
// The height in pixels of a line of text in `font`.
int FontHeight(HFONT font);

// The width of `text` in `font`, in pixels.
int TextWidth(HFONT font, const std::wstring& text);

// How wide `text` shows drawn in `font` with DrawText's `format` (its
// prefix flag): its width as measured, and how far its glyphs reach as
// drawn from its start. The two differ where a system draws a font at a
// small size wider than it measures it (wine, at 9 pixels).
struct DrawnWidth {
    int measured = 0;
    int reach = 0;
};
DrawnWidth DrawnTextWidth(HFONT font, const std::wstring& text, UINT format);
// The width a text centred by its measured width (a button's caption)
// needs to show whole.
constexpr int CentredTextWidth(const DrawnWidth& width)
{
    return width.reach > width.measured ? 2 * width.reach - width.measured : width.measured;
}

// A core's colour (rgb_colour.h) as the Win32 API takes it.
constexpr COLORREF ToColorRef(RgbColour colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

}  // namespace sh3::win32
