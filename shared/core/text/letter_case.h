// Letter case, folded the way names are compared: profile sections and keys
// in ASCII only, registry names (UTF-16) in Latin-1, and file names (UTF-8)
// in the Latin, Greek and Cyrillic alphabets, as Windows file systems do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/core/text/decode_utf8.h"

namespace sh3 {

constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLowercase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

constexpr bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// A UTF-16 unit with the letters A-Z and À-Þ (but not ×) folded to lower case.
constexpr char16_t FoldLatin1Case(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char16_t>(c + 0x20);
    return c;
}

// A code point of the Latin, Greek or Cyrillic alphabets folded to lower
// case; every other one as it is.
constexpr char32_t FoldLetterCase(char32_t c)
{
    const auto odd = [](char32_t x) { return (x & 1) != 0; };
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if ((c >= 0x100 && c <= 0x137 && !odd(c)) || (c >= 0x139 && c <= 0x148 && odd(c)) ||
        (c >= 0x14A && c <= 0x177 && !odd(c)) || (c >= 0x179 && c <= 0x17E && odd(c)))
        return c + 1;
    if (c == 0x178)
        return 0xFF;
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    // Greek capitals with tonos.
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    return c;
}

// Two UTF-8 file names compared ignoring letter case; bytes that are no
// UTF-8 must be equal.
constexpr bool EqualFileNames(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::size_t ai = i;
        const std::size_t bj = j;
        const std::optional<char32_t> ca = DecodeUtf8At(a, i);
        const std::optional<char32_t> cb = DecodeUtf8At(b, j);
        if (ca && cb) {
            if (FoldLetterCase(*ca) != FoldLetterCase(*cb))
                return false;
        } else if (ca || cb || a[ai] != b[bj]) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

}  // namespace sh3
