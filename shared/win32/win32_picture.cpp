/*
 * Loads a bitmap resource as a DIB section, recolours its see-through pixels in place, and
 * stretches it into a new 24-bit bitmap unless size and depth already match. Recolouring comes
 * before scaling, since the smooth stretch would blend the see-through colour into its neighbours
 * and the exact comparison would then miss those pixels. The caller owns the bitmap returned.
 */
#include "shared/win32/win32_picture.h"

namespace sh3::win32 {

namespace {

// A 24-bit bitmap of `size` pixels, its bits in `bits`.
HBITMAP NewPicture(SIZE size, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    // A negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

void ReplaceSeeThrough(HBITMAP picture, COLORREF colour)
{
    DIBSECTION section{};
    if (GetObjectW(picture, sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 24)
        return;
    GdiFlush();
    auto* rows = static_cast<BYTE*>(section.dsBm.bmBits);
    for (int y = 0; y < section.dsBm.bmHeight; ++y) {
        // Rows are padded to a multiple of four bytes: 5 pixels take 16 bytes, not 15, so the step
        // is bmWidthBytes.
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
    if (seeThrough)
        ReplaceSeeThrough(own, *seeThrough);
    BITMAP ownSize{};
    GetObjectW(own, sizeof ownSize, &ownSize);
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
        // HALFTONE requires the brush origin to be set again after the mode is chosen.
        SetBrushOrgEx(to, 0, 0, nullptr);
        StretchBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, ownSize.bmWidth, ownSize.bmHeight, SRCCOPY);
        // Both bitmaps must leave their contexts before one is deleted and the other handed out.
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

}  // namespace sh3::win32
