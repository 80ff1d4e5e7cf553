// Pictures of the Win32 windows: 24-bit bitmaps among the program's
// resources (BITMAP), drawn with the plain Win32 API.
#pragma once

#include <windows.h>

#include <optional>

namespace sh3::win32 {

// Where a picture is to show the window's colour through, its pixels hold
// this colour (which none of the pictures uses otherwise).
inline constexpr COLORREF kSeeThroughColour = RGB(255, 0, 255);

// The bitmap resource `resourceId` of `module` as a 24-bit bitmap of `size`
// pixels, scaled smoothly where its own size differs; its see-through
// pixels take `seeThrough` where given. Null when the resource is missing.
HBITMAP LoadPicture(HMODULE module, int resourceId, SIZE size,
                    std::optional<COLORREF> seeThrough = std::nullopt);

}  // namespace sh3::win32
