/*
 * Paints a window and its captions from one off-screen bitmap, so that text seems to stand
 * straight on the picture. MakeBackground composes the bitmap, DrawFrame adds to it, and
 * HandleMessage fills the window and answers for captions with a pattern brush made from it.
 * MakeBackground has to come before AddGroupLabel, since a frame is dropped while there is no
 * bitmap. The fonts and brushes belong to this object but are used by the window and its controls,
 * so it must outlive their painting.
 */
#include "shared/win32/form_look.h"

#include "shared/core/window/window_font.h"
#include "shared/win32/win32_painting.h"
#include "shared/win32/win32_text.h"
#include "shared/win32/win32_window_class_name.h"

namespace sh3::win32 {

namespace {

// The first of the window's font families that this system has.
const std::wstring& WindowFontFace()
{
    // Looked up on the first call and kept for the rest of the program, so later windows skip the
    // search.
    static const std::wstring face = InstalledFontFamily(kWindowFontFamilies, L"MS Shell Dlg");
    return face;
}

}  // namespace

FormLook::FormLook(const Scale& scale, double fontPoints, double groupFontPoints, const EntryLook& entries)
    : scale_(scale), entries_(entries), face_(WindowFontFace()), fontPoints_(fontPoints),
      groupFontPoints_(groupFontPoints)
{
    font_ = MakeFont(face_, fontPoints, scale.Dpi(), false);
    groupFont_ = MakeFont(face_, groupFontPoints, scale.Dpi(), true);
    // A font 13 pixels high gives 15 here and 19 on the next line at 96 dpi. The 2 pixels are
    // fixed, while the larger margin grows with the dpi.
    entryHeight_ = FontHeight(font_) + 2;
    openListEntryHeight_ = FontHeight(font_) + scale(90);  // 6 pixels at 96 dpi
    boxBrush_ = CreateSolidBrush(entries_.background);
}

FormLook::~FormLook()
{
    if (backgroundBrush_)
        DeleteObject(backgroundBrush_);
    if (background_)
        DeleteObject(background_);
    DeleteObject(boxBrush_);
    for (HFONT font : fittedFonts_)
        DeleteObject(font);
    DeleteObject(groupFont_);
    DeleteObject(font_);
}

bool FormLook::MakeBackground(HINSTANCE module, int resourceId, SIZE client, const RECT& picture)
{
    HDC screen = GetDC(nullptr);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would be monochrome too.
    background_ = CreateCompatibleBitmap(screen, client.cx, client.cy);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, background_);
    RECT all{0, 0, client.cx, client.cy};
    FillRect(dc, &all, boxBrush_);

    const SIZE size{picture.right - picture.left, picture.bottom - picture.top};
    HBITMAP drawn = LoadPicture(module, resourceId, size);
    if (drawn) {
        HDC from = CreateCompatibleDC(dc);
        HGDIOBJ oldFrom = SelectObject(from, drawn);
        BitBlt(dc, picture.left, picture.top, size.cx, size.cy, from, 0, 0, SRCCOPY);
        SelectObject(from, oldFrom);
        DeleteDC(from);
        DeleteObject(drawn);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    // Made even when the picture did not load, so the plain box colour and any frames drawn later
    // still show.
    backgroundBrush_ = CreatePatternBrush(background_);
    return drawn != nullptr;
}

// Draws into the bitmap itself, so the frame stays there and shows when the window is next erased;
// nothing is invalidated here.
void FormLook::DrawFrame(const RECT& pixels)
{
    if (!background_)
        return;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, background_);
    HBRUSH frame = CreateSolidBrush(entries_.text);
    FrameRect(dc, &pixels, frame);
    DeleteObject(frame);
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
    // Each size asked about is measured with a temporary font, deleted at once.
    const double fitting = FittingPoints(points, width, [&](double size) {
        HFONT sized = MakeFont(face_, size, scale_.Dpi(), group);
        const int textWidth = TextWidth(sized, caption);
        DeleteObject(sized);
        return textWidth;
    });
    // An unchanged size means the caption fits, and the shared font serves. Any other size gets a
    // font of its own, kept in the list until the destructor because a control does not own the
    // font it is given.
    if (fitting == points)
        return font;
    fittedFonts_.push_back(MakeFont(face_, fitting, scale_.Dpi(), group));
    return fittedFonts_.back();
}

HWND FormLook::AddLabel(const ControlFactory& factory, std::string_view name, std::string_view caption,
                        const TwipsBounds& bounds, const TwipsBounds& textSpace, DWORD alignment)
{
    // A caption paints its whole rectangle (the picture behind it), which
    // may reach under a box made before it, so above it in the order of
    // siblings: clipped by those, it leaves the box's arrow button to the
    // box.
    const RECT pixels = scale_.Rect(textSpace);
    return factory.Label(name, caption, bounds, alignment | WS_CLIPSIBLINGS,
                         FittingFont(CaptionToWide(caption), pixels.right - pixels.left, false));
}

HWND FormLook::AddGroupLabel(const ControlFactory& factory, std::string_view name, std::string_view caption,
                             const TwipsBounds& bounds)
{
    const RECT pixels = scale_.Rect(bounds);
    DrawFrame(pixels);
    // Below its siblings and clipped by them, it paints only the picture
    // (with the frame) around them, and its caption.
    HWND label =
        factory.Make(L"STATIC", name, caption, WS_VISIBLE | SS_CENTER | SS_NOPREFIX | WS_CLIPSIBLINGS, -1,
                     bounds, FittingFont(CaptionToWide(caption), pixels.right - pixels.left, true));
    groupLabels_.push_back(label);
    LowerGroupLabels();
    return label;
}

// Each label goes to the very bottom in turn, so the last one added ends lowest. The zeros are
// ignored because of the no-move and no-size flags.
void FormLook::LowerGroupLabels() const
{
    for (HWND label : groupLabels_)
        SetWindowPos(label, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool FormLook::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const
{
    if (HandleEntryMessage(message, lParam, entries_, entryHeight_, result))
        return true;
    switch (message) {
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT r;
        GetClientRect(window, &r);
        FillRect(dc, &r, backgroundBrush_ ? backgroundBrush_ : boxBrush_);
        // Nonzero tells Windows that the background is already erased.
        result = 1;
        return true;
    }
    case WM_COMMAND:
        // A list took or lost the focus: it draws its entries again, the
        // frame of the entry with the focus with them (the window still
        // handles the command).
        if (HIWORD(wParam) == LBN_SETFOCUS || HIWORD(wParam) == LBN_KILLFOCUS) {
            HWND list = reinterpret_cast<HWND>(lParam);
            // Notification codes overlap between control classes: 4 is LBN_SETFOCUS from a list
            // but CBN_KILLFOCUS from a combo box, so the class decides.
            if (list != nullptr && HasWindowClass(list, L"ListBox"))
                InvalidateRect(list, nullptr, TRUE);
        }
        return false;
    case WM_CTLCOLORSTATIC: {
        // Captions: white, straight on the picture behind them.
        HDC dc = reinterpret_cast<HDC>(wParam);
        HWND control = reinterpret_cast<HWND>(lParam);
        SetTextColor(dc, entries_.text);
        SetBkMode(dc, TRANSPARENT);
        if (!backgroundBrush_) {
            result = reinterpret_cast<LRESULT>(boxBrush_);
            return true;
        }
        RECT r;
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        // A brush pattern starts at the control's own corner unless shifted. For a caption at (40,
        // 25) in the window the origin becomes (-40, -25), so its first pixel shows the bitmap's
        // pixel (40, 25) and the picture runs on unbroken.
        SetBrushOrgEx(dc, -r.left, -r.top, nullptr);
        result = reinterpret_cast<LRESULT>(backgroundBrush_);
        return true;
    }
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, entries_.text);
        // The colour behind the letters matches the brush that fills the rest of the box.
        SetBkColor(dc, entries_.background);
        result = reinterpret_cast<LRESULT>(boxBrush_);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace sh3::win32
