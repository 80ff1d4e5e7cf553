// Fonts of the Win32 windows: the first of a window's font families that
// the system has, at a size in points for the screen's dots per inch.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

namespace sh3::win32 {

// The first of `families` that this system has as a TrueType font, which
// keeps its widths at every size. A family that the system substitutes
// another for, or has only as bitmaps, is passed over; with none of them,
// `fallback`.
std::wstring InstalledFontFamily(std::span<const std::string_view> families, const wchar_t* fallback);

// A font of `face` at `points` for `dpi` dots per inch.
HFONT MakeFont(const std::wstring& face, double points, int dpi, bool bold = false);

}  // namespace sh3::win32
