#include "shared/core/host/wine_registry_file.h"

#include <vector>

#include "shared/core/text/decode_utf8.h"
#include "shared/core/text/letter_case.h"
#include "shared/core/text/trim.h"
#include "shared/core/text/utf16.h"

namespace sh3::wine {
namespace {

using Units = std::u16string;  // UTF-16 code units, as the registry holds names and strings

constexpr std::string_view kSignature = "WINE REGISTRY Version 2";

// Hands out the lines of a text one by one, each without its LF or CR LF.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) { }

    // The next line; false after the last one.
    bool Next(std::string_view& line)
    {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The value of a hex digit, or -1 for any other character.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Appends a code point as one or two UTF-16 units.
void AppendCodePoint(char32_t cp, Units& out)
{
    if (cp > 0xFFFF) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

// Decodes the UTF-8 sequence at s[i] into `out` and steps over it; a byte
// that starts no valid sequence is stepped over and dropped.
void DecodeUtf8At(std::string_view s, std::size_t& i, Units& out)
{
    const std::optional<char32_t> cp = sh3::DecodeUtf8At(s, i);
    if (cp && *cp <= 0x10FFFF)
        AppendCodePoint(*cp, out);
}

// UTF-8 text as UTF-16 units.
Units ToUnits(std::string_view utf8)
{
    Units out;
    for (std::size_t i = 0; i < utf8.size();)
        DecodeUtf8At(utf8, i, out);
    return out;
}

// Unescapes `s` up to its first unescaped `delimiter` into `out`; returns
// the position just after the delimiter, or nothing when it is missing.
std::optional<std::size_t> ParseEscaped(std::string_view s, char delimiter, Units& out)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] != delimiter) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) {
            DecodeUtf8At(s, i, out);
            continue;
        }
        if (s[i] != '\\') {
            out += static_cast<char16_t>(s[i++]);
            continue;
        }
        if (++i >= s.size())
            return std::nullopt;
        const char e = s[i];
        switch (e) {
        case 'a':
            out += u'\a';
            ++i;
            break;
        case 'b':
            out += u'\b';
            ++i;
            break;
        case 'e':
            out += char16_t{27};
            ++i;
            break;
        case 'f':
            out += u'\f';
            ++i;
            break;
        case 'n':
            out += u'\n';
            ++i;
            break;
        case 'r':
            out += u'\r';
            ++i;
            break;
        case 't':
            out += u'\t';
            ++i;
            break;
        case 'v':
            out += u'\v';
            ++i;
            break;
        case 'x': {
            ++i;
            unsigned value = 0;
            int digits = 0;
            while (digits < 4 && i < s.size() && HexDigit(s[i]) >= 0) {
                value = value * 16 + static_cast<unsigned>(HexDigit(s[i++]));
                ++digits;
            }
            out += digits == 0 ? u'x' : static_cast<char16_t>(value);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = 0;
                for (int digits = 0; digits < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++digits)
                    value = value * 8 + static_cast<unsigned>(s[i++] - '0');
                out += static_cast<char16_t>(value);
            } else if (static_cast<unsigned char>(e) >= 0x80) {
                DecodeUtf8At(s, i, out);
            } else {
                out += static_cast<char16_t>(e);
                ++i;
            }
        }
    }
    if (i >= s.size())
        return std::nullopt;
    return i + 1;
}

// True when two names are the same ignoring letter case.
bool SameName(const Units& a, const Units& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldLatin1Case(a[i]) != FoldLatin1Case(b[i]))
            return false;
    return true;
}

// The components of a key path, split at "\" (empty ones left out).
std::vector<Units> SplitKeyPath(const Units& path)
{
    std::vector<Units> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == Units::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

enum class KeyMatch { Other, Same, Below };

// How the key of a section line ("[path] time") stands to the key wanted.
KeyMatch MatchSection(std::string_view line, const std::vector<Units>& wanted)
{
    Units path;
    if (!ParseEscaped(line.substr(1), ']', path))
        return KeyMatch::Other;
    const std::vector<Units> parts = SplitKeyPath(path);
    if (parts.size() < wanted.size())
        return KeyMatch::Other;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (!SameName(parts[i], wanted[i]))
            return KeyMatch::Other;
    return parts.size() == wanted.size() ? KeyMatch::Same : KeyMatch::Below;
}

// Units as little-endian bytes.
std::string UnitBytes(const Units& units)
{
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

// The bytes of "hex:" data (comma-separated bytes, a "\" at a line's end
// continuing on the next line of `lines`); nothing when malformed.
std::optional<std::string> ParseHexBytes(std::string_view s, LineReader& lines)
{
    std::string bytes;
    for (;;) {
        s = TrimStart(s, kWhiteSpace);
        if (s.empty())
            return bytes;
        if (s.front() == '\\' && TrimEnd(s.substr(1), kWhiteSpace).empty()) {
            if (!lines.Next(s))
                return std::nullopt;
            continue;
        }
        int value = 0;
        std::size_t digits = 0;
        while (digits < s.size() && HexDigit(s[digits]) >= 0 && digits < 3)
            value = value * 16 + HexDigit(s[digits++]);
        if (digits == 0 || digits > 2)
            return std::nullopt;
        bytes += static_cast<char>(value);
        s = TrimStart(s.substr(digits), kWhiteSpace);
        if (!s.empty() && s.front() == ',')
            s.remove_prefix(1);
        else if (!s.empty() && s.front() != '\\')
            return std::nullopt;
    }
}

// The value that the data part of a value line stores ("..." or a tagged
// form); nothing when it is malformed or of an unknown form.
std::optional<StoredValue> ParseData(std::string_view data, LineReader& lines)
{
    struct StringTag {
        std::string_view tag;
        std::uint32_t type;
    };
    static constexpr StringTag kStringTags[] = {
        {"\"", kRegSz}, {"str:\"", kRegSz}, {"str(2):\"", kRegExpandSz}, {"str(7):\"", 7}};
    for (const StringTag& t : kStringTags) {
        if (data.starts_with(t.tag)) {
            Units units;
            if (!ParseEscaped(data.substr(t.tag.size()), '"', units))
                return std::nullopt;
            units += u'\0';  // the loader terminates every string it reads
            return StoredValue{t.type, UnitBytes(units)};
        }
    }
    if (data.starts_with("dword:")) {
        data.remove_prefix(6);
        std::uint32_t number = 0;
        std::size_t digits = 0;
        for (; digits < data.size() && HexDigit(data[digits]) >= 0; ++digits)
            number = number * 16 + static_cast<std::uint32_t>(HexDigit(data[digits]));
        if (digits == 0 || digits > 8)
            return std::nullopt;
        std::string bytes;
        for (int k = 0; k < 4; ++k)
            bytes += static_cast<char>((number >> (8 * k)) & 0xFF);
        return StoredValue{kRegDword, bytes};
    }
    std::uint32_t type = kRegBinary;
    if (data.starts_with("hex:")) {
        data.remove_prefix(4);
    } else if (data.starts_with("hex(")) {
        data.remove_prefix(4);
        std::size_t digits = 0;
        type = 0;
        for (; digits < data.size() && HexDigit(data[digits]) >= 0; ++digits)
            type = type * 16 + static_cast<std::uint32_t>(HexDigit(data[digits]));
        if (digits == 0 || digits > 8 || !data.substr(digits).starts_with("):"))
            return std::nullopt;
        data.remove_prefix(digits + 2);
    } else {
        return std::nullopt;
    }
    std::optional<std::string> bytes = ParseHexBytes(data, lines);
    if (!bytes)
        return std::nullopt;
    return StoredValue{type, std::move(*bytes)};
}

// Reads a value line of the wanted key into `value` when it names the
// wanted value; a malformed line leaves nothing or, once its name is read,
// an empty REG_NONE.
void ReadValueLine(std::string_view line, LineReader& lines, const Units& wantedName,
                   std::optional<StoredValue>& value)
{
    Units name;
    std::string_view rest;
    if (line.front() == '@') {
        rest = line.substr(1);
    } else {
        const std::optional<std::size_t> end = ParseEscaped(line.substr(1), '"', name);
        if (!end)
            return;
        rest = line.substr(1 + *end);
    }
    if (!SameName(name, wantedName))
        return;
    rest = TrimStart(rest, kWhiteSpace);
    if (rest.empty() || rest.front() != '=')
        return;
    std::optional<StoredValue> data = ParseData(TrimStart(rest.substr(1), kWhiteSpace), lines);
    value = data ? std::move(*data) : StoredValue{};
}

}  // namespace

bool IsWin64Registry(std::string_view fileText)
{
    LineReader lines(fileText);
    std::string_view line;
    if (!lines.Next(line) || line != kSignature)
        return false;
    bool win64 = false;
    while (lines.Next(line)) {
        line = Trim(line, kWhiteSpace);
        if (line.starts_with("["))
            break;
        if (line == "#arch=win64")
            win64 = true;
        else if (line == "#arch=win32")
            win64 = false;
    }
    return win64;
}

RegistryLookup FindRegistryValue(std::string_view fileText, std::string_view keyPath,
                                 std::string_view valueName)
{
    RegistryLookup found;
    LineReader lines(fileText);
    std::string_view line;
    if (!lines.Next(line) || line != kSignature)
        return found;
    const std::vector<Units> wantedKey = SplitKeyPath(ToUnits(keyPath));
    const Units wantedName = ToUnits(valueName);
    bool inKey = false;
    while (lines.Next(line)) {
        line = TrimStart(line, kWhiteSpace);
        if (line.empty())
            continue;
        if (line.front() == '[') {
            const KeyMatch match = MatchSection(line, wantedKey);
            inKey = match == KeyMatch::Same;
            found.keyFound = found.keyFound || match != KeyMatch::Other;
        } else if (inKey && (line.front() == '@' || line.front() == '"')) {
            ReadValueLine(line, lines, wantedName, found.value);
        }
    }
    return found;
}

std::string StoredTextAsUtf8(std::string_view bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == 0)
            break;
        units += unit;
    }
    return Utf16ToUtf8(units);
}

}  // namespace sh3::wine
