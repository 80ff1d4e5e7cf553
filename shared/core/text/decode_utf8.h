// Reading UTF-8 one code point at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace sh3 {

// The code point of the UTF-8 sequence at s[i], stepping i past it. A byte
// that starts no complete sequence is stepped over alone and gives nothing.
// Sequences are taken as they come: overlong forms, surrogates and values
// above U+10FFFF are the caller's to judge.
constexpr std::optional<char32_t> DecodeUtf8At(std::string_view s, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    const int extra = lead < 0x80 ? 0
        : (lead & 0xE0) == 0xC0   ? 1
        : (lead & 0xF0) == 0xE0   ? 2
        : (lead & 0xF8) == 0xF0   ? 3
                                  : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return std::nullopt;
    }
    char32_t cp = extra == 0 ? lead : (lead & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace sh3
