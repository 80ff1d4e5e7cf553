/*
 * Turns Windows-1252 text and translated captions into UTF-16 by way of UTF-8; the way back skips
 * UTF-8.
 */
#include "shared/win32/win32_text.h"

#include "shared/core/language/message_catalogue.h"
#include "shared/core/text/cp1252.h"
#include "shared/core/text/utf16.h"

namespace sh3::win32 {

std::wstring ToWide(std::string_view cp1252)
{
    return Utf8ToWide(Cp1252ToUtf8(cp1252));
}

std::wstring CaptionToWide(std::string_view english)
{
    return MessageToWide(Tr(english));
}

std::wstring MessageToWide(std::string_view utf8)
{
    return Utf8ToWide(utf8);
}

std::string FromWide(std::wstring_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    // Each UTF-16 unit is converted alone, so a surrogate pair is handled as two units.
    for (wchar_t unit : text)
        bytes += Utf16UnitToCp1252(static_cast<char16_t>(unit));
    return bytes;
}

}  // namespace sh3::win32
