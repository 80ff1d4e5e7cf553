#include "shared/win32/gdi_helpers.h"

#include <gdiplus.h>
#include <shlwapi.h>

namespace sh3::win32 {

int FontHeight(HFONT font)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

// GDI+ runs from the first picture to the end of the program.
bool StartGdiPlus()
{
    static const bool started = [] {
        Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    return started;
}

IStream* RcDataStream(HMODULE module, int resourceId)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10) /* RCDATA */);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return nullptr;
    return SHCreateMemStream(static_cast<const BYTE*>(bytes),
                             static_cast<UINT>(SizeofResource(module, found)));
}

}  // namespace sh3::win32
