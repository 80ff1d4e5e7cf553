#include "shared/win32/form_look.h"

#include <gdiplus.h>

#include <cmath>

#include "shared/win32/gdi_helpers.h"
#include "shared/core/window/twips.h"
#include "shared/core/text/utf16.h"
#include "shared/win32/win32_text.h"
#include "shared/core/window/window_font.h"

namespace sh3::win32 {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The selection: a dark blue that white text stays readable on.
constexpr COLORREF kSelection = RGB(0x1F, 0x4E, 0x8C);

// The first of the window's font families that this system has as a
// TrueType font, which keeps its widths at every size. A family that the
// system substitutes another for, or has only as bitmaps, is passed over.
const std::wstring& WindowFontFace()
{
    static const std::wstring face = [] {
        std::wstring chosen = L"MS Shell Dlg";
        HDC dc = GetDC(nullptr);
        for (const std::string_view family : kWindowFontFamilies) {
            const std::wstring name = Utf8ToWide(family);
            LOGFONTW wanted{};
            wanted.lfHeight = -11;
            wanted.lfCharSet = DEFAULT_CHARSET;
            wcsncpy_s(wanted.lfFaceName, name.c_str(), LF_FACESIZE - 1);
            HFONT font = CreateFontIndirectW(&wanted);
            HGDIOBJ old = SelectObject(dc, font);
            wchar_t given[LF_FACESIZE] = {};
            GetTextFaceW(dc, LF_FACESIZE, given);
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            DeleteObject(font);
            if (_wcsicmp(given, name.c_str()) == 0 && (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0) {
                chosen = name;
                break;
            }
        }
        ReleaseDC(nullptr, dc);
        return chosen;
    }();
    return face;
}

HFONT MakeFont(int dpi, double points, bool bold)
{
    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcsncpy_s(font.lfFaceName, WindowFontFace().c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

// The width of `text` in `font`, in pixels.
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

HWND NewControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle,
                const RECT& r, int id, HFONT font)
{
    HWND control = CreateWindowExW(
        exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
        r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    if (control)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

}  // namespace

int ScreenDpi()
{
    HDC dc = GetDC(nullptr);
    if (!dc)
        return 96;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

int Scale::operator()(int twips) const
{
    return TwipsToPixels(twips, dpi_);
}

RECT Scale::Rect(int left, int top, int width, int height) const
{
    return {(*this)(left), (*this)(top), (*this)(left + width), (*this)(top + height)};
}

HWND ControlTable::Find(std::string_view name) const
{
    for (const auto& [controlName, control] : controls_)
        if (controlName == name)
            return control;
    return nullptr;
}

FormLook::FormLook(const Scale& scale, double fontPoints, double groupFontPoints)
    : scale_(scale), fontPoints_(fontPoints), groupFontPoints_(groupFontPoints)
{
    font_ = MakeFont(scale.Dpi(), fontPoints, false);
    groupFont_ = MakeFont(scale.Dpi(), groupFontPoints, true);
    entryHeight_ = FontHeight(font_) + 2;
    blackBrush_ = CreateSolidBrush(kBlack);
}

FormLook::~FormLook()
{
    if (backgroundBrush_)
        DeleteObject(backgroundBrush_);
    if (background_)
        DeleteObject(background_);
    DeleteObject(blackBrush_);
    for (HFONT font : fittedFonts_)
        DeleteObject(font);
    DeleteObject(groupFont_);
    DeleteObject(font_);
}

bool FormLook::MakeBackground(HINSTANCE module, int resourceId, SIZE client)
{
    client_ = client;
    HDC screen = GetDC(nullptr);
    background_ = CreateCompatibleBitmap(screen, client.cx, client.cy);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, background_);
    RECT all{0, 0, client.cx, client.cy};
    FillRect(dc, &all, blackBrush_);

    bool drawn = false;
    IStream* stream = StartGdiPlus() ? RcDataStream(module, resourceId) : nullptr;
    if (stream) {
        Gdiplus::GpBitmap* picture = nullptr;
        if (stream && Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &picture) == Gdiplus::Ok) {
            UINT width = 0;
            UINT height = 0;
            Gdiplus::DllExports::GdipGetImageWidth(picture, &width);
            Gdiplus::DllExports::GdipGetImageHeight(picture, &height);
            Gdiplus::GpGraphics* graphics = nullptr;
            if (Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics) == Gdiplus::Ok) {
                // The picture keeps its size in inches: pixel for pixel at
                // 96 dots per inch.
                const int dpi = scale_.Dpi();
                drawn = Gdiplus::DllExports::GdipDrawImageRectI(
                            graphics, picture, 0, 0, MulDiv(static_cast<int>(width), dpi, 96),
                            MulDiv(static_cast<int>(height), dpi, 96)) == Gdiplus::Ok;
                Gdiplus::DllExports::GdipDeleteGraphics(graphics);
            }
            Gdiplus::DllExports::GdipDisposeImage(picture);
        }
        stream->Release();
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    backgroundBrush_ = CreatePatternBrush(background_);
    return drawn;
}

void FormLook::DrawFrame(const RECT& pixels)
{
    if (!background_)
        return;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, background_);
    HBRUSH white = CreateSolidBrush(kWhite);
    FrameRect(dc, &pixels, white);
    DeleteObject(white);
    SelectObject(dc, old);
    DeleteDC(dc);
    // The pattern brush copies the bitmap: make it again.
    if (backgroundBrush_)
        DeleteObject(backgroundBrush_);
    backgroundBrush_ = CreatePatternBrush(background_);
}

HFONT FormLook::FittingFont(const std::wstring& caption, int width, bool group)
{
    HFONT font = group ? groupFont_ : font_;
    const double points = group ? groupFontPoints_ : fontPoints_;
    const double fitting = FittingPoints(points, width, [&](double size) {
        HFONT sized = MakeFont(scale_.Dpi(), size, group);
        const int textWidth = TextWidth(sized, caption);
        DeleteObject(sized);
        return textWidth;
    });
    if (fitting == points)
        return font;
    fittedFonts_.push_back(MakeFont(scale_.Dpi(), fitting, group));
    return fittedFonts_.back();
}

HWND FormLook::AddLabel(HWND parent, ControlTable& table, std::string_view name, std::string_view caption,
                        const RECT& pixels, DWORD alignment)
{
    // A caption paints its whole rectangle (the picture behind it), which
    // may reach under a box made before it, so above it in the order of
    // siblings: clipped by those, it leaves the box's arrow button to the
    // box.
    const std::wstring text = ToWide(caption);
    HWND label =
        NewControl(parent, L"STATIC", text, alignment | SS_NOPREFIX | SS_CENTERIMAGE | WS_CLIPSIBLINGS, 0,
                   pixels, -1, FittingFont(text, pixels.right - pixels.left, false));
    table.Add(std::string(name), label);
    return label;
}

HWND FormLook::AddGroupLabel(HWND parent, ControlTable& table, std::string_view name,
                             std::string_view caption, const RECT& pixels)
{
    DrawFrame(pixels);
    // Below its siblings and clipped by them, it paints only the picture
    // (with the frame) around them, and its caption.
    const std::wstring text = ToWide(caption);
    HWND label = NewControl(parent, L"STATIC", text, SS_CENTER | SS_NOPREFIX | WS_CLIPSIBLINGS, 0, pixels, -1,
                            FittingFont(text, pixels.right - pixels.left, true));
    groupLabels_.push_back(label);
    LowerGroupLabels();
    table.Add(std::string(name), label);
    return label;
}

void FormLook::LowerGroupLabels() const
{
    for (HWND label : groupLabels_)
        SetWindowPos(label, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND FormLook::AddChoiceBox(HWND parent, ControlTable& table, std::string_view name, int id,
                            const RECT& pixels, int visibleEntries) const
{
    RECT dropped = pixels;
    dropped.bottom += visibleEntries * entryHeight_ + 2;
    HWND box = NewControl(parent, L"COMBOBOX", L"",
                          CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, 0,
                          dropped, id, font_);
    // The closed box is as high as laid out: its field plus the border.
    const int field = (pixels.bottom - pixels.top) - 6;
    SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    SendMessageW(box, CB_SETITEMHEIGHT, 0, entryHeight_);
    table.Add(std::string(name), box);
    return box;
}

HWND FormLook::AddMultiList(HWND parent, ControlTable& table, std::string_view name, int id,
                            const RECT& pixels) const
{
    HWND list = NewControl(parent, L"LISTBOX", L"",
                           LBS_MULTIPLESEL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
                               LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                           0, pixels, id, font_);
    SendMessageW(list, LB_SETITEMHEIGHT, 0, entryHeight_);
    table.Add(std::string(name), list);
    return list;
}

HWND FormLook::AddButton(HWND parent, ControlTable& table, std::string_view name, int id,
                         std::string_view caption, const RECT& pixels) const
{
    HWND button =
        NewControl(parent, L"BUTTON", ToWide(caption), BS_PUSHBUTTON | WS_TABSTOP, 0, pixels, id, font_);
    table.Add(std::string(name), button);
    return button;
}

void FormLook::DrawEntry(const DRAWITEMSTRUCT& item) const
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HBRUSH fill = CreateSolidBrush(selected ? kSelection : kBlack);
    FillRect(item.hDC, &item.rcItem, fill);
    DeleteObject(fill);
    if (item.itemID != static_cast<UINT>(-1)) {
        const UINT getLength = item.CtlType == ODT_COMBOBOX ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
        const UINT getText = item.CtlType == ODT_COMBOBOX ? CB_GETLBTEXT : LB_GETTEXT;
        const LRESULT length = SendMessageW(item.hwndItem, getLength, item.itemID, 0);
        if (length > 0) {
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            SendMessageW(item.hwndItem, getText, item.itemID, reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<std::size_t>(length));
            RECT r = item.rcItem;
            r.left += 2;
            SetBkMode(item.hDC, TRANSPARENT);
            SetTextColor(item.hDC, kWhite);
            HGDIOBJ old = SelectObject(item.hDC, font_);
            DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &r,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            SelectObject(item.hDC, old);
        }
    }
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0)
        DrawFocusRect(item.hDC, &item.rcItem);
}

bool FormLook::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const
{
    switch (message) {
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT r;
        GetClientRect(window, &r);
        FillRect(dc, &r, backgroundBrush_ ? backgroundBrush_ : blackBrush_);
        result = 1;
        return true;
    }
    case WM_CTLCOLORSTATIC: {
        // Captions: white, straight on the picture behind them.
        HDC dc = reinterpret_cast<HDC>(wParam);
        HWND control = reinterpret_cast<HWND>(lParam);
        SetTextColor(dc, kWhite);
        SetBkMode(dc, TRANSPARENT);
        if (!backgroundBrush_) {
            result = reinterpret_cast<LRESULT>(blackBrush_);
            return true;
        }
        RECT r;
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        SetBrushOrgEx(dc, -r.left, -r.top, nullptr);
        result = reinterpret_cast<LRESULT>(backgroundBrush_);
        return true;
    }
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, kWhite);
        SetBkColor(dc, kBlack);
        result = reinterpret_cast<LRESULT>(blackBrush_);
        return true;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        item->itemHeight = static_cast<UINT>(entryHeight_);
        result = TRUE;
        return true;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_COMBOBOX && item->CtlType != ODT_LISTBOX)
            return false;
        DrawEntry(*item);
        result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

void SetEntries(HWND choiceBox, const std::vector<std::string>& entries)
{
    SendMessageW(choiceBox, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        SendMessageW(choiceBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(entry).c_str()));
}

bool ChooseEntry(HWND choiceBox, int index)
{
    const auto count = static_cast<int>(SendMessageW(choiceBox, CB_GETCOUNT, 0, 0));
    if (index < -1 || index >= count)
        return false;
    SendMessageW(choiceBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return true;
}

int ChosenEntry(HWND choiceBox)
{
    return static_cast<int>(SendMessageW(choiceBox, CB_GETCURSEL, 0, 0));
}

std::string EntryText(HWND choiceBox, int index)
{
    const LRESULT length = SendMessageW(choiceBox, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(choiceBox, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return FromWide(text);
}

void SetListEntries(HWND list, const std::vector<std::string>& entries, const std::vector<bool>& selected)
{
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(entries[i]).c_str()));
        if (i < selected.size() && selected[i])
            SendMessageW(list, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    }
    SendMessageW(list, LB_SETTOPINDEX, 0, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

std::vector<bool> SelectedEntries(HWND list)
{
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    std::vector<bool> selected(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        selected[static_cast<std::size_t>(i)] = SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
    return selected;
}

int RunMessageLoop(HWND window)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace sh3::win32
