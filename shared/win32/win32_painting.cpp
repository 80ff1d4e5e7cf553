
/*
 * Draws the owner-drawn entries and push buttons of Win32 windows, and makes the fonts, pictures
 * and measurements that go with them. A window passes its messages to HandleEntryMessage and
 * HandleButtonDrawing; each answers the ones it knows and returns false for the rest. Painting an
 * entry in a closed box also records the room its text had, and ClosedBoxEntryFont later works
 * from that record to name the font. The map of rooms and the map of shrunken fonts last as long
 * as the process and have no lock, so the calls that use them belong on one thread.
 */
#include "shared/win32/win32_painting.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>

#include "shared/core/text/utf16.h"
#include "shared/win32/win32_window_class_name.h"

namespace sh3::win32 {

namespace {

// The room each closed box's entry text was last drawn in. Kept in the
// process, not as a window property: under wine each property is a round
// trip to the window system, and every paint of a box would pay for it.
std::unordered_map<HWND, int>& TextRooms()
{
    static std::unordered_map<HWND, int> rooms;
    return rooms;
}

// The text's room in an entry's rectangle: a little at both ends, clear of
// the focus frame and of a closed box's arrow.
RECT TextRect(RECT r)
{
    r.left += 3;
    r.right -= 2;
    return r;
}

// Gives an empty string both for an entry without text and for an index the control rejects, since
// the length message answers such an index with a negative value.
std::wstring EntryText(HWND control, bool combo, UINT index)
{
    const LRESULT length = SendMessageW(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
    if (length <= 0)
        return {};
    // One character more than the length, because the control also writes a terminating null.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    // The length message may report more than the text really has, so the string is cut at the
    // null that was written.
    text.resize(wcslen(text.c_str()));
    return text;
}

// Measures in the DC the entry is painted in, so the width matches what DrawTextW will need there.
// The DC gets its earlier font back.
int TextWidth(HDC dc, HFONT font, const std::wstring& text)
{
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return static_cast<int>(size.cx);
}

// `face` at another height, made once for the program's life: the few
// sizes a window shrinks its entries to are shared by all its boxes.
HFONT FontOfHeight(LOGFONTW face, LONG height)
{
    // The fonts belong to this map: callers must not delete them, as other boxes may be drawing
    // with the same handle. Name, height, weight and italic make up the key. A failed creation is
    // kept as null too, so callers have to check for it.
    static std::map<std::wstring, HFONT> made;
    face.lfHeight = -height;
    const std::wstring key = std::wstring(face.lfFaceName) + L"/" + std::to_wstring(height) + L"/" +
        std::to_wstring(face.lfWeight) + L"/" + std::to_wstring(face.lfItalic);
    auto found = made.find(key);
    if (found == made.end())
        found = made.emplace(key, CreateFontIndirectW(&face)).first;
    return found->second;
}

// The font `text` is drawn in within `room` in a closed box: the box's
// own, or where the text would not fit, the same face a pixel or more
// smaller (as the Qt windows shrink a box's font), down to two thirds of
// its height.
HFONT FittingEntryFont(HWND box, HDC dc, const std::wstring& text, int room)
{
    HFONT own = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    // Most paints can end here: a text that fits needs no font beyond the box's own.
    if (own == nullptr || TextWidth(dc, own, text) <= room)
        return own;
    LOGFONTW face{};
    if (GetObjectW(own, sizeof face, &face) == 0)
        return own;
    // A font's height may be stored negative (character height) or positive (cell height); only
    // its size counts here. FontOfHeight always asks for the negative kind.
    const LONG height = std::labs(face.lfHeight);
    HFONT fitted = own;
    // With a height of 12 the sizes tried are 11, 10, 9 and 8, since 12 * 2 / 3 is 8. If even the
    // last is too wide it is still returned, and PaintEntry's end ellipsis shortens the text. A
    // height of 0 skips the loop and leaves the box's own font.
    for (LONG smaller = height - 1; smaller >= height * 2 / 3 && smaller > 0; --smaller) {
        if (HFONT font = FontOfHeight(face, smaller)) {
            fitted = font;
            if (TextWidth(dc, fitted, text) <= room)
                break;
        }
    }
    return fitted;
}

}  // namespace

// Paints in layers: background over the whole rectangle, then the text, then the focus frame, so
// that neither of the later ones is covered. The DC belongs to the control, so the font selected
// here is taken out again before returning.
void PaintEntry(const DRAWITEMSTRUCT& item, const EntryLook& look)
{
    const bool inClosedBox = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    const bool chosen = (item.itemState & ODS_SELECTED) != 0 && (look.chosenInClosedBox || !inClosedBox);
    HBRUSH fill = CreateSolidBrush(chosen ? look.chosen : look.background);
    FillRect(item.hDC, &item.rcItem, fill);
    DeleteObject(fill);
    // An item number of -1 means a box or list without an entry to show. Its background is still
    // filled and its focus frame still drawn, so an empty control shows where the focus is.
    if (item.itemID != static_cast<UINT>(-1)) {
        const bool combo = item.CtlType == ODT_COMBOBOX;
        const std::wstring text = EntryText(item.hwndItem, combo, item.itemID);
        if (!text.empty()) {
            RECT r = TextRect(item.rcItem);
            SetBkMode(item.hDC, TRANSPARENT);
            SetTextColor(item.hDC, look.text);
            HFONT font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
            if (inClosedBox) {
                // Recorded only when there is text to draw, and before the font is chosen, so
                // ClosedBoxTextRoom reports the same room this paint used. A field 100 pixels wide
                // gives 95, after the 3 and 2 pixels TextRect takes off.
                TextRooms()[item.hwndItem] = r.right - r.left;
                font = FittingEntryFont(item.hwndItem, item.hDC, text, r.right - r.left);
            }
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

// Repeats the choice PaintEntry makes, with the room it last recorded, so the answer matches the
// screen once the box has drawn an entry. The font is either the box's own or one from the shared
// map; the caller must not delete it.
HFONT ClosedBoxEntryFont(HWND box, const std::wstring& text)
{
    HDC dc = GetDC(box);
    HFONT font = FittingEntryFont(box, dc, text, ClosedBoxTextRoom(box));
    ReleaseDC(box, dc);
    return font;
}

int ClosedBoxTextRoom(HWND box)
{
    // Looked up with find rather than the index operator, which would add a room of 0 for a box
    // that was never drawn.
    const auto room = TextRooms().find(box);
    return room == TextRooms().end() ? -1 : room->second;
}

bool HandleEntryMessage(UINT message, LPARAM lParam, const EntryLook& look, int entryHeight, LRESULT& result)
{
    if (message == WM_MEASUREITEM) {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_COMBOBOX && item->CtlType != ODT_LISTBOX)
            return false;
        // The item number is not looked at, so the field of a closed box and the entries of its
        // list get the same height.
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

// Windows answers a request for an unknown family with some other font instead of failing. So each
// family is created and selected, and the DC is asked which face it really got.
std::wstring InstalledFontFamily(std::span<const std::string_view> families, const wchar_t* fallback)
{
    std::wstring chosen = fallback;
    HDC dc = GetDC(nullptr);
    for (const std::string_view family : families) {
        const std::wstring name = Utf8ToWide(family);
        LOGFONTW wanted{};
        wanted.lfHeight = -11;
        wanted.lfCharSet = DEFAULT_CHARSET;
        // Copies at most 31 characters, which leaves room for the null. A longer name is cut here
        // and then fails the comparison with the full name below, so it is passed over.
        wcsncpy_s(wanted.lfFaceName, name.c_str(), LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectW(&wanted);
        HGDIOBJ old = SelectObject(dc, font);
        wchar_t given[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, given);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // A font must be out of the DC before it is deleted, so this comes before DeleteObject on
        // every round.
        SelectObject(dc, old);
        DeleteObject(font);
        if (_wcsicmp(given, name.c_str()) == 0 && (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0) {
            chosen = name;
            break;
        }
    }
    ReleaseDC(nullptr, dc);
    return chosen;
}

bool HandleButtonDrawing(UINT message, LPARAM lParam, LRESULT& result)
{
    if (message != WM_NOTIFY)
        return false;
    // Every WM_NOTIFY starts with the same header, so only hdr may be read until the code is known
    // to be NM_CUSTOMDRAW.
    auto& draw = *reinterpret_cast<NMCUSTOMDRAW*>(lParam);
    HWND button = draw.hdr.hwndFrom;
    if (draw.hdr.code != NM_CUSTOMDRAW || !HasWindowClass(button, L"Button"))
        return false;
    // The type is a number in the low style bits, not a set of flags, so it is masked and compared
    // whole. Check boxes, radio buttons and group boxes are of the same window class and are left
    // to draw themselves.
    const LONG_PTR type = GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK;
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)
        return false;
    // Everything is drawn in the pre-paint stage; the other stages are answered with the default
    // so that nothing is painted twice.
    if (draw.dwDrawStage != CDDS_PREPAINT) {
        result = CDRF_DODEFAULT;
        return true;
    }
    const bool disabled = (draw.uItemState & CDIS_DISABLED) != 0 || !IsWindowEnabled(button);
    const bool pushed = (draw.uItemState & CDIS_SELECTED) != 0;
    RECT face = draw.rc;
    if (HTHEME theme = OpenThemeData(button, L"Button")) {
        // The order settles overlaps: a disabled button never looks pressed or hot, and a default
        // button shows its mark only when nothing else applies.
        const int state = disabled              ? PBS_DISABLED
            : pushed                            ? PBS_PRESSED
            : (draw.uItemState & CDIS_HOT) != 0 ? PBS_HOT
            : type == BS_DEFPUSHBUTTON          ? PBS_DEFAULTED
                                                : PBS_NORMAL;
        // Themed faces can have see-through corners, so the parent's background has to go in first
        // or old pixels would show there.
        if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
            DrawThemeParentBackground(button, draw.hdc, &draw.rc);
        DrawThemeBackground(theme, draw.hdc, BP_PUSHBUTTON, state, &draw.rc, nullptr);
        // From here on `face` is the area inside the edges, which places both the caption and the
        // focus rectangle. The branch without a theme gets it by taking 2 pixels off each side.
        GetThemeBackgroundContentRect(theme, draw.hdc, BP_PUSHBUTTON, state, &draw.rc, &face);
        CloseThemeData(theme);
    } else {
        DrawFrameControl(draw.hdc, &face, DFC_BUTTON,
                         DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
        InflateRect(&face, -2, -2);
    }
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(button)) + 1, L'\0');
    caption.resize(
        static_cast<std::size_t>(GetWindowTextW(button, caption.data(), static_cast<int>(caption.size()))));
    // The window's keyboard-cue state: it tells whether the underlines of access keys and the
    // focus rectangle are to stay hidden for now.
    const auto ui = static_cast<UINT>(SendMessageW(button, WM_QUERYUISTATE, 0, 0));
    HGDIOBJ oldFont = SelectObject(draw.hdc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    SetBkMode(draw.hdc, TRANSPARENT);
    SetTextColor(draw.hdc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | ((ui & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0);
    // A copy, so that the shift of a pressed caption does not move the focus rectangle, which is
    // taken from `face`.
    RECT text = face;
    if (pushed)
        OffsetRect(&text, 1, 1);
    // Struck twice, a pixel apart: the weight of the window's captions.
    for (int strike = 0; strike < 2; ++strike) {
        RECT at = text;
        OffsetRect(&at, strike, 0);
        DrawTextW(draw.hdc, caption.c_str(), static_cast<int>(caption.size()), &at, format);
    }
    SelectObject(draw.hdc, oldFont);
    if ((draw.uItemState & CDIS_FOCUS) != 0 && (ui & UISF_HIDEFOCUS) == 0) {
        RECT focus = face;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(draw.hdc, &focus);
    }
    // Keeps the button from drawing its own face and caption over this one.
    result = CDRF_SKIPDEFAULT;
    return true;
}

int ButtonCaptionMargins()
{
    // As HandleButtonDrawing finds the face within a button of any width.
    const RECT button{0, 0, 100, 30};
    // The face without a theme: 2 pixels off each side, as in HandleButtonDrawing. It gives 100 -
    // 96 + 1 = 5 pixels.
    RECT face{2, 2, 98, 28};
    if (HTHEME theme = OpenThemeData(nullptr, L"Button")) {
        GetThemeBackgroundContentRect(theme, nullptr, BP_PUSHBUTTON, PBS_NORMAL, &button, &face);
        CloseThemeData(theme);
    }
    return (button.right - button.left) - (face.right - face.left) + 1;
}

HFONT MakeFont(const std::wstring& face, double points, int dpi, bool bold)
{
    LOGFONTW font{};
    // A point is 1/72 inch, so 9 points at 96 dots per inch give 12 pixels. The minus sign asks
    // for that character height rather than a cell height that includes internal leading. Each
    // call makes a new font, which the caller owns.
    font.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcsncpy_s(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

namespace {

// A bitmap of `size` pixels, `bitCount` bits each (24 unless told), its
// bits in `bits`, top row first.
HBITMAP NewPicture(SIZE size, void** bits, WORD bitCount = 24)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    // The negative height is what puts the top row first; a positive one would store the rows from
    // the bottom up.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Changes the bitmap's own pixels, and only those that match the see-through colour exactly. A
// bitmap that is not a 24-bit DIB section is left as it is, since its bits cannot be walked this
// way.
void ReplaceSeeThrough(HBITMAP picture, COLORREF colour)
{
    DIBSECTION section{};
    if (GetObjectW(picture, sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 24)
        return;
    // GDI may still hold drawing back in a batch; it has to be finished before the bits are
    // touched directly.
    GdiFlush();
    auto* rows = static_cast<BYTE*>(section.dsBm.bmBits);
    for (int y = 0; y < section.dsBm.bmHeight; ++y) {
        // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes but the next row starts
        // after 16. Within a pixel the order is blue, green, red.
        BYTE* pixel = rows + static_cast<std::ptrdiff_t>(y) * section.dsBm.bmWidthBytes;
        for (int x = 0; x < section.dsBm.bmWidth; ++x, pixel += 3)
            if (RGB(pixel[2], pixel[1], pixel[0]) == kSeeThroughColour) {
                pixel[0] = GetBValue(colour);
                pixel[1] = GetGValue(colour);
                pixel[2] = GetRValue(colour);
            }
    }
}

}  // namespace

HBITMAP LoadPicture(HMODULE module, int resourceId, SIZE size, std::optional<COLORREF> seeThrough)
{
    auto* own = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (own == nullptr)
        return nullptr;
    // Must come before the scaling, which blends neighbouring pixels: mixed edge pixels would no
    // longer equal the see-through colour and would leave a coloured fringe.
    if (seeThrough)
        ReplaceSeeThrough(own, *seeThrough);
    BITMAP ownSize{};
    GetObjectW(own, sizeof ownSize, &ownSize);
    // A picture already of the right size and depth is handed over as loaded. One of another depth
    // goes on through the copy below, even at the same size, to become 24-bit. Either way the
    // caller owns the result.
    if (ownSize.bmWidth == size.cx && ownSize.bmHeight == size.cy && ownSize.bmBitsPixel == 24)
        return own;

    void* bits = nullptr;
    HBITMAP scaled = NewPicture(size, &bits);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    if (scaled != nullptr && from != nullptr && to != nullptr) {
        HGDIOBJ oldFrom = SelectObject(from, own);
        HGDIOBJ oldTo = SelectObject(to, scaled);
        SetStretchBltMode(to, HALFTONE);
        // HALFTONE stretching requires the brush origin to be set again after the mode is chosen.
        SetBrushOrgEx(to, 0, 0, nullptr);
        StretchBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, ownSize.bmWidth, ownSize.bmHeight, SRCCOPY);
        // Both bitmaps leave their DCs before these are deleted, as a bitmap still selected could
        // not be deleted or safely handed on.
        SelectObject(to, oldTo);
        SelectObject(from, oldFrom);
    }
    if (to != nullptr)
        DeleteDC(to);
    if (from != nullptr)
        DeleteDC(from);
    DeleteObject(own);
    return scaled;
}

int FontHeight(HFONT font)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // Ascent plus descent; the extra leading a font suggests between lines is not included.
    return metrics.tmHeight;
}

int TextWidth(HFONT font, const std::wstring& text)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

DrawnWidth DrawnTextWidth(HFONT font, const std::wstring& text, UINT format)
{
    DrawnWidth width;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Only the two prefix flags are taken from `format`; alignment is fixed at top left so that a
    // pixel's x is its distance from the start of the text.
    const UINT flags = DT_SINGLELINE | DT_LEFT | DT_TOP | (format & (DT_NOPREFIX | DT_HIDEPREFIX));
    RECT size{};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size, flags | DT_CALCRECT);
    width.measured = size.right - size.left;
    // The starting value stands if no picture can be made, and since the scan below only raises
    // it, the reach is never less than the measured width.
    width.reach = width.measured;
    // Drawn black on white into a picture wide enough for any reach.
    const SIZE picture{2 * width.measured + 16, size.bottom - size.top + 4};
    void* bits = nullptr;
    HBITMAP drawn = NewPicture(picture, &bits, 32);
    if (drawn != nullptr && bits != nullptr) {
        HGDIOBJ oldPicture = SelectObject(dc, drawn);
        // At 32 bits a pixel the rows have no padding, so the picture can be filled and indexed as
        // one plain array.
        auto* pixels = static_cast<std::uint32_t*>(bits);
        std::fill(pixels, pixels + static_cast<std::ptrdiff_t>(picture.cx) * picture.cy, 0xFFFFFFu);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT at{0, 0, picture.cx, picture.cy};
        // DT_NOCLIP lets glyphs run past their measured box, which is just what is being looked
        // for.
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at, flags | DT_NOCLIP);
        GdiFlush();
        // Each row is searched from the right edge back to the farthest reach so far, so later
        // rows have less to check. With a measured width of 40 and the last ink at x = 42, the
        // reach becomes 43. The mask leaves out the top byte, which holds no colour.
        for (int y = 0; y < picture.cy; ++y)
            for (int x = picture.cx - 1; x >= width.reach; --x)
                if ((pixels[static_cast<std::ptrdiff_t>(y) * picture.cx + x] & 0xFFFFFFu) != 0xFFFFFFu) {
                    width.reach = x + 1;
                    break;
                }
        SelectObject(dc, oldPicture);
        DeleteObject(drawn);
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return width;
}

}  // namespace sh3::win32
