/*
 * Picks a font family by trying each candidate on the screen's device context, and makes fonts
 * from a face and a point size.
 */
#include "shared/win32/win32_font_maker.h"

#include <cmath>

#include "shared/core/text/utf16.h"

namespace sh3::win32 {

std::wstring InstalledFontFamily(std::span<const std::string_view> families, const wchar_t* fallback)
{
    std::wstring chosen = fallback;
    HDC dc = GetDC(nullptr);
    for (const std::string_view family : families) {
        const std::wstring name = Utf8ToWide(family);
        LOGFONTW wanted{};
        wanted.lfHeight = -11;
        wanted.lfCharSet = DEFAULT_CHARSET;
        wcsncpy_s(wanted.lfFaceName, name.c_str(), LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectW(&wanted);
        HGDIOBJ old = SelectObject(dc, font);
        // CreateFontIndirectW succeeds even for a missing family, so the test is which face the
        // system really selected.
        wchar_t given[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, given);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // A font must be out of the device context before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(font);
        if (_wcsicmp(given, name.c_str()) == 0 && (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0) {
            chosen = name;
            break;
        }
    }
    ReleaseDC(nullptr, dc);
    return chosen;
}

HFONT MakeFont(const std::wstring& face, double points, int dpi, bool bold)
{
    LOGFONTW font{};
    // A negative height asks for the character height without internal leading: 9 points at 96 dpi
    // give -12.
    font.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcsncpy_s(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

}  // namespace sh3::win32
