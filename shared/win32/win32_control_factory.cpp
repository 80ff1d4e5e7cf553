/*
 * Creates the child controls of one parent window from bounds in twips and moves them later. The
 * makers for single kinds of control settle a window class and its styles; Make turns the bounds
 * into pixels, and MakeAt creates the window, gives it its font and enters it by name in the
 * table. A choice box goes to MakeAt directly, since its pixel rectangle has to be enlarged first.
 * When a window cannot be created, the caller gets nullptr and the table stays unchanged.
 */
#include "shared/win32/win32_control_factory.h"

#include <string>

#include "shared/win32/win32_text.h"
#include "shared/win32/win32_window_class_name.h"

namespace sh3::win32 {

HWND ControlFactory::Make(const wchar_t* windowClass, std::string_view name, std::string_view caption,
                          DWORD style, int id, const TwipsBounds& bounds, HFONT font) const
{
    return MakeAt(windowClass, name, caption, style, id, scale_.Rect(bounds), font);
}

HWND ControlFactory::MakeAt(const wchar_t* windowClass, std::string_view name, std::string_view caption,
                            DWORD style, int id, const RECT& r, HFONT font) const
{
    // For a child window the menu parameter carries the command id; the cast through INT_PTR
    // widens a label's -1 with its sign.
    HWND control = CreateWindowExW(
        0, windowClass, CaptionToWide(caption).c_str(), WS_CHILD | style, r.left, r.top, r.right - r.left,
        r.bottom - r.top, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent_, GWLP_HINSTANCE)), nullptr);
    if (control == nullptr)
        return nullptr;
    // The control does not own the font, so the caller must keep it alive for as long as the
    // control uses it.
    if (font != nullptr)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!name.empty())
        table_.Add(std::string(name), control);
    return control;
}

HWND ControlFactory::Label(std::string_view name, std::string_view caption, const TwipsBounds& bounds,
                           DWORD style, HFONT font) const
{
    return Make(L"STATIC", name, caption, WS_VISIBLE | SS_NOPREFIX | SS_CENTERIMAGE | style, -1, bounds,
                font);
}

HWND ControlFactory::Button(std::string_view name, int id, std::string_view caption,
                            const TwipsBounds& bounds, HFONT font) const
{
    return Make(L"BUTTON", name, caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, id, bounds, font);
}

HWND ControlFactory::ChoiceBox(std::string_view name, int id, const TwipsBounds& bounds, HFONT font,
                               int entryHeight, int visibleEntries) const
{
    // A choice box's own height includes its open list.
    const RECT closed = scale_.Rect(bounds);
    RECT open = closed;
    // With 8 entries of 16 pixels, the rectangle grows by 8 * 16 + 2 = 130 pixels below the closed
    // box.
    open.bottom += visibleEntries * entryHeight + 2;
    HWND box =
        MakeAt(L"COMBOBOX", name, "",
               WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
               id, open, font);
    if (box == nullptr)
        return nullptr;
    SendMessageW(box, CB_SETITEMHEIGHT, 0, entryHeight);
    // The closed field is sized so that the closed box is as high as laid
    // out: the field plus the box's own border. How the field's height
    // counts differs between systems (wine adds two pixels to the height
    // given), so the box is measured again after the first try.
    const int wanted = closed.bottom - closed.top;
    auto field = static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    // If 21 pixels are wanted and 24 shown, off is -3 and a field of 18 becomes 15. The next round
    // measures the result and corrects what is left; a correction that would bring the field to
    // zero or below is not sent.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RECT shown{};
        GetWindowRect(box, &shown);
        const int off = wanted - (shown.bottom - shown.top);
        if (off == 0 || field + off <= 0)
            break;
        field += off;
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
    return box;
}

HWND ControlFactory::MultiList(std::string_view name, int id, const TwipsBounds& bounds, HFONT font,
                               int entryHeight) const
{
    HWND list = Make(L"LISTBOX", name, "",
                     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_MULTIPLESEL | LBS_OWNERDRAWFIXED |
                         LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                     id, bounds, font);
    if (list != nullptr)
        SendMessageW(list, LB_SETITEMHEIGHT, 0, entryHeight);
    return list;
}

HWND ControlFactory::TextBox(std::string_view name, int id, const TwipsBounds& bounds, DWORD style,
                             HFONT font) const
{
    return Make(L"EDIT", name, "", WS_VISIBLE | ES_AUTOHSCROLL | style, id, bounds, font);
}

HWND ControlFactory::Picture(std::string_view name, int id, const TwipsBounds& bounds, bool shown) const
{
    return Make(L"STATIC", name, "", (shown ? WS_VISIBLE : 0) | SS_BITMAP, id, bounds, nullptr);
}

void ControlFactory::Place(HWND control, const TwipsBounds& bounds) const
{
    const RECT r = scale_.Rect(bounds);
    int height = r.bottom - r.top;
    // A choice box is given the height it is measured at now, so just its position and width
    // follow the bounds.
    if (HasWindowClass(control, L"ComboBox")) {
        RECT now{};
        GetWindowRect(control, &now);
        height = now.bottom - now.top;
    }
    SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace sh3::win32
