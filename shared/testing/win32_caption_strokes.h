// How a control's caption reads to the eye, measured on the control as it
// draws itself.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>

namespace sh3::testing {

// How a caption's strokes read: the mean darkness of its glyph pixels
// against the face behind them (0 none, 1 black), and the ink of the whole
// caption (the sum of that darkness over its pixels), as the eye takes in
// how dark and how heavy text is. Measured inside `control`, clear of its
// edges by `margin` pixels.
struct CaptionStrokes {
    double darkness = 0;
    double ink = 0;
    int pixels = 0;
};

inline CaptionStrokes CaptionStrokesOf(HWND control, int margin)
{
    RECT client{};
    GetClientRect(control, &client);
    const int width = client.right;
    const int height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(control, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    auto luminance = [](std::uint32_t c) {
        return 0.2126 * ((c >> 16) & 0xFF) + 0.7152 * ((c >> 8) & 0xFF) + 0.0722 * (c & 0xFF);
    };
    // The face: the most common colour of the measured part.
    std::map<std::uint32_t, int> counts;
    for (int y = margin; y < height - margin; ++y)
        for (int x = margin; x < width - margin; ++x)
            ++counts[pixel[y * width + x] & 0xFFFFFF];
    std::uint32_t face = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            face = colour;
        }
    const double behind = luminance(face);
    CaptionStrokes strokes;
    for (int y = margin; y < height - margin; ++y)
        for (int x = margin; x < width - margin; ++x) {
            const double dark = (behind - luminance(pixel[y * width + x] & 0xFFFFFF)) / behind;
            if (dark > 0.08) {
                strokes.ink += dark;
                ++strokes.pixels;
            }
        }
    strokes.darkness = strokes.pixels > 0 ? strokes.ink / strokes.pixels : 0;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return strokes;
}

}  // namespace sh3::testing
