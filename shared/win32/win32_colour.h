// A core's colour (rgb_colour.h) as the Win32 API takes it.
#pragma once

#include <windows.h>

#include "shared/core/window/rgb_colour.h"

namespace sh3::win32 {

constexpr COLORREF ToColorRef(RgbColour colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

}  // namespace sh3::win32
