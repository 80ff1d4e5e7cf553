#include "shared/core/game_finding/heroic_games.h"

#include <optional>

#include "shared/core/text/utf16.h"

namespace sh3::heroic {
namespace {

std::optional<unsigned> Hex4(std::string_view text, std::size_t at)
{
    // Fewer than four characters left is a failure, so the loop below never reads past the end.
    if (at + 4 > text.size())
        return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return value;
}

// The JSON string whose opening quote is at `pos`; `pos` ends after its
// closing quote. Nothing when it is not closed.
std::optional<std::string> ReadString(std::string_view text, std::size_t& pos)
{
    std::string value;
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c == '"')
            return value;
        if (c != '\\') {
            value += c;
            continue;
        }
        if (pos >= text.size())
            return std::nullopt;
        const char e = text[pos++];
        switch (e) {
        case 'b':
            value += '\b';
            break;
        case 'f':
            value += '\f';
            break;
        case 'n':
            value += '\n';
            break;
        case 'r':
            value += '\r';
            break;
        case 't':
            value += '\t';
            break;
        case 'u': {
            const auto unit = Hex4(text, pos);
            if (!unit)
                return std::nullopt;
            pos += 4;
            char32_t code = *unit;
            // A high surrogate needs the low one that follows: D83D then DE00 gives 10000 + (3D <<
            // 10) + 200 = 1F600 (hex). The second escape is consumed only when it really is a low
            // surrogate; otherwise it stays for the next round.
            if (code >= 0xD800 && code < 0xDC00 && text.substr(pos, 2) == "\\u") {
                const auto low = Hex4(text, pos + 2);
                if (low && *low >= 0xDC00 && *low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                    pos += 6;
                }
            }
            AppendUtf8(value, code);
            break;
        }
        default:
            value += e;
            break;  // " \ /
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> WinePrefixes(std::string_view jsonText)
{
    std::vector<std::string> prefixes;
    std::size_t pos = 0;
    while ((pos = jsonText.find('"', pos)) != std::string_view::npos) {
        const auto key = ReadString(jsonText, pos);
        if (!key)
            break;
        std::size_t after = pos;
        while (after < jsonText.size() &&
               (jsonText[after] == ' ' || jsonText[after] == '\t' || jsonText[after] == '\r' ||
                jsonText[after] == '\n'))
            ++after;
        // `pos` still stands just behind this string, so the scan resumes with the next one. The
        // colon test keeps a value that happens to read "winePrefix" from being taken for the key.
        if (after >= jsonText.size() || jsonText[after] != ':' || *key != "winePrefix")
            continue;
        ++after;
        while (after < jsonText.size() &&
               (jsonText[after] == ' ' || jsonText[after] == '\t' || jsonText[after] == '\r' ||
                jsonText[after] == '\n'))
            ++after;
        if (after >= jsonText.size() || jsonText[after] != '"')
            continue;
        // Moves the scan onto the value, so its text is consumed here and not read again as a key.
        pos = after;
        const auto value = ReadString(jsonText, pos);
        if (!value)
            break;
        if (!value->empty())
            prefixes.push_back(*value);
    }
    return prefixes;
}

}  // namespace sh3::heroic
