/*
 * Turns a profile file's bytes into the 8-bit text that is edited in memory, and that text back
 * into the file's form. The form found on decoding has to be kept and handed back on encoding.
 */
#include "shared/core/profile/profile_encoding.h"

#include "shared/core/text/cp1252.h"
#include "shared/core/text/utf16.h"

namespace sh3 {

DecodedText DecodeProfileText(std::string_view bytes)
{
    DecodedText decoded;
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE')
        return decoded;
    decoded.form = TextForm::Utf16Le;
    // An odd count leaves half a unit at the end: FF FE 41 00 42 decodes to "A" and is not exact.
    decoded.exact = bytes.size() % 2 == 0;
    decoded.text.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8));
        const char byte = Utf16UnitToCp1252(unit);
        // A "?" that stands in the file itself is no loss.
        if (byte == '?' && unit != u'?')
            decoded.exact = false;
        decoded.text.push_back(byte);
    }
    return decoded;
}

std::string EncodeProfileText(std::string_view text, TextForm form)
{
    if (form == TextForm::Bytes)
        return std::string(text);
    const std::u16string units = Utf8ToUtf16(Cp1252ToUtf8(text));
    std::string out;
    out.reserve(2 + 2 * units.size());
    out += "\xFF\xFE";
    for (char16_t unit : units) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
}

}  // namespace sh3
