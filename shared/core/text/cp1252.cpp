/*
 * Converts between Windows-1252 and UTF-8 by way of Unicode code points. One table serves both
 * directions, indexed by byte one way and searched by code point the other. Outside 0x80 to 0x9F a
 * byte and its code point are the same number.
 */
#include "shared/core/text/cp1252.h"

#include <cstdint>
#include <optional>

#include "shared/core/text/decode_utf8.h"
#include "shared/core/text/utf16.h"

namespace sh3 {
namespace {
// Code points of the bytes 0x80 to 0x9F.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t ByteToCodePoint(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b;
}

char CodePointToCp1252(char32_t cp)
{
    // Code points 0x80 to 0x9F must go through the search: U+0081 is in the table and gives 0x81,
    // while U+0080 is not and gives '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}
}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes)
        AppendUtf8(out, ByteToCodePoint(b));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> cp = DecodeUtf8At(utf8, i);
        out += cp ? CodePointToCp1252(*cp) : '?';
    }
    return out;
}

char Utf16UnitToCp1252(char16_t unit)
{
    return CodePointToCp1252(unit);
}

}  // namespace sh3
