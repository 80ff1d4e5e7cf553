/*
 * Turns a profile file's raw bytes into text and back, so that a UTF-16 file can be worked on as
 * UTF-8. Decoding first settles the form, from a byte-order mark or else by counting ASCII units,
 * and then joins the 16-bit units into characters. For 8-bit bytes it returns an empty text, and
 * the caller goes on with the bytes it has. Encoding needs the form and the mark flag that
 * decoding gave, as the text itself carries neither.
 */
#include "shared/core/profile/profile_encoding.h"

#include "shared/core/text/decode_utf8.h"
#include "shared/core/text/utf16.h"

namespace sh3 {
namespace {

bool IsAsciiText(unsigned char c)
{
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F);
}

// The byte order of a UTF-16 file without a mark: most of its units are
// ASCII characters with a zero byte beside them (at least half), none is
// a NUL character.
// Bytes when it is not so in either order.
TextForm UnmarkedForm(std::string_view bytes)
{
    std::size_t lowFirst = 0, highFirst = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        if (a == 0 && b == 0)
            return TextForm::Bytes;
        lowFirst += b == 0 && IsAsciiText(a);
        highFirst += a == 0 && IsAsciiText(b);
    }
    // Of 10 units, 5 ASCII ones settle the form. Where both orders reach half, as with the bytes
    // 41 00 00 41, little-endian wins because it is tested first.
    const std::size_t units = bytes.size() / 2;
    if (lowFirst * 2 >= units)
        return TextForm::Utf16Le;
    if (highFirst * 2 >= units)
        return TextForm::Utf16Be;
    return TextForm::Bytes;
}

// The byte at i + 1 must exist; a form other than Utf16Le is read as big-endian.
char16_t UnitAt(std::string_view bytes, std::size_t i, TextForm form)
{
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(form == TextForm::Utf16Le ? a | (b << 8) : (a << 8) | b);
}

void AppendUnit(std::string& out, char16_t unit, TextForm form)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    if (form == TextForm::Utf16Le) {
        out.push_back(low);
        out.push_back(high);
    } else {
        out.push_back(high);
        out.push_back(low);
    }
}

}  // namespace

DecodedText DecodeProfileText(std::string_view bytes)
{
    DecodedText decoded;
    std::size_t start = 0;
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        decoded.form = TextForm::Utf16Le;
        decoded.marked = true;
        start = 2;
    } else if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
        decoded.form = TextForm::Utf16Be;
        decoded.marked = true;
        start = 2;
    } else if (bytes.size() >= 2 && bytes.find('\0') != std::string_view::npos) {
        decoded.form = UnmarkedForm(bytes);
    }
    if (decoded.form == TextForm::Bytes)
        return decoded;
    decoded.cut = (bytes.size() - start) % 2 != 0;
    decoded.text.reserve((bytes.size() - start) / 2);
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
        char32_t c = UnitAt(bytes, i, decoded.form);
        // A pair is joined only when all four bytes are there: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600. The extra step of i then passes over the second unit.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t next = UnitAt(bytes, i + 2, decoded.form);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(decoded.text, c);  // a lone surrogate as its own three bytes
    }
    return decoded;
}

std::string EncodeProfileText(std::string_view text, TextForm form, bool marked)
{
    if (form == TextForm::Bytes)
        return std::string(text);
    std::string out;
    out.reserve(2 + 2 * text.size());
    if (marked)
        AppendUnit(out, 0xFEFF, form);
    for (std::size_t i = 0; i < text.size();) {
        // The loop has no step of its own and relies on this call to move i on. What can't be
        // decoded becomes U+FFFD.
        char32_t c = DecodeUtf8At(text, i).value_or(0xFFFD);
        if (c > 0x10FFFF)
            c = 0xFFFD;
        if (c >= 0x10000) {
            // The reverse of the joining above: 0x1F600 leaves 0xF600, whose upper bits 0x3D give
            // D83D and lower ten bits 0x200 give DE00.
            c -= 0x10000;
            AppendUnit(out, static_cast<char16_t>(0xD800 + (c >> 10)), form);
            AppendUnit(out, static_cast<char16_t>(0xDC00 + (c & 0x3FF)), form);
        } else {
            AppendUnit(out, static_cast<char16_t>(c), form);
        }
    }
    return out;
}

}  // namespace sh3
