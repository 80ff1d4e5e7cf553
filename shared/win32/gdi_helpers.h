// Small drawing helpers that both Win32 windows use.
#pragma once

#include <windows.h>

#include <string>

namespace sh3::win32 {

// The height in pixels of a line of text in `font`.
int FontHeight(HFONT font);

// The width of `text` in `font`, in pixels.
int TextWidth(HFONT font, const std::wstring& text);

}  // namespace sh3::win32
