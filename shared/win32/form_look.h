// The look of a Win32 window drawn on a picture (Helmtune's): the picture
// behind everything, white captions straight on it, frames drawn on it,
// black boxes and lists with white entries, captions shrunk a little where
// a substituted font runs wider than their labels. The controls themselves
// come from the control factory (win32_control_factory.h).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "shared/core/window/control_layout.h"
#include "shared/win32/win32_controls.h"
#include "shared/win32/win32_painting.h"
#include "shared/win32/win32_scale.h"

namespace sh3::win32 {

// The window's look: its background picture, the frames drawn on it, its
// fonts and brushes. One per window.
class FormLook {
public:
    FormLook(const Scale& scale, double fontPoints, double groupFontPoints, const EntryLook& entries);
    ~FormLook();
    FormLook(const FormLook&) = delete;
    FormLook& operator=(const FormLook&) = delete;

    // Draws the picture of bitmap resource `resourceId` of `module` at
    // `picture` (pixels) into a bitmap of the client area's size, on black.
    // False when the picture is missing; the window is then black.
    bool MakeBackground(HINSTANCE module, int resourceId, SIZE client, const RECT& picture);
    // A thin frame on the background (the group frames).
    void DrawFrame(const RECT& pixels);

    HFONT Font() const { return font_; }
    HFONT GroupFont() const { return groupFont_; }
    int EntryHeight() const { return entryHeight_; }
    // The height of an entry of an open drop-down list: roomier than the
    // always-open lists' entries.
    int OpenListEntryHeight() const { return openListEntryHeight_; }

    // The face of the window's fonts, and their sizes in points.
    const std::wstring& Face() const { return face_; }
    double FontPoints() const { return fontPoints_; }
    double GroupFontPoints() const { return groupFontPoints_; }

    // A caption in the window's font, a little smaller where it is wider
    // than `textSpace`, the part of its bounds its text may take.
    // `alignment`: SS_LEFT, SS_RIGHT.
    HWND AddLabel(const ControlFactory& factory, std::string_view name, std::string_view caption,
                  const TwipsBounds& bounds, const TwipsBounds& textSpace, DWORD alignment);
    // A group's frame and caption, centred at the top of the frame. It
    // paints only around the controls above it in the order of siblings:
    // call LowerGroupLabels once every control is made, which puts the
    // group captions under all of them.
    HWND AddGroupLabel(const ControlFactory& factory, std::string_view name, std::string_view caption,
                       const TwipsBounds& bounds);
    void LowerGroupLabels() const;

    // Handles the messages through which the window draws its background,
    // its transparent captions and its black boxes and lists. Returns true
    // with `result` set when the message was one of these.
    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const;

private:
    // The window's font (or group font) at the size at which `caption`
    // fits `width` pixels.
    HFONT FittingFont(const std::wstring& caption, int width, bool group);

    Scale scale_;
    EntryLook entries_;
    std::wstring face_;
    double fontPoints_;
    double groupFontPoints_;
    std::vector<HFONT> fittedFonts_;
    std::vector<HWND> groupLabels_;
    HFONT font_ = nullptr;
    HFONT groupFont_ = nullptr;
    int entryHeight_ = 13;
    int openListEntryHeight_ = 19;
    HBITMAP background_ = nullptr;
    HBRUSH backgroundBrush_ = nullptr;
    HBRUSH boxBrush_ = nullptr;
};

}  // namespace sh3::win32
