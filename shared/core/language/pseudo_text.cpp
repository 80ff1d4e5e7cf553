/*
 * Walks the text byte by byte, copying placeholders whole and swapping ASCII letters for accented
 * ones through a lookup that gives null for the rest, then pads by the count of characters outside
 * placeholders.
 */
#include "shared/core/language/pseudo_text.h"

#include <array>

namespace sh3 {
namespace {

// Letters of Latin-1, Windows-1252 and Polish only, which the fonts of
// both kits hold (under wine too).
const char* Accented(char c)
{
    static constexpr std::array<const char*, 26> kLower = {"å", "b", "ç", "ð", "é", "f", "g", "h", "î",
                                                           "j", "k", "ł", "m", "ñ", "ö", "p", "q", "r",
                                                           "š", "t", "ü", "v", "w", "x", "ý", "ž"};
    static constexpr std::array<const char*, 26> kUpper = {"Å", "B", "Ç", "Ð", "É", "F", "G", "H", "Î",
                                                           "J", "K", "Ł", "M", "Ñ", "Ö", "P", "Q", "R",
                                                           "Š", "T", "Û", "V", "W", "X", "Ý", "Ž"};
    if (c >= 'a' && c <= 'z')
        return kLower[static_cast<std::size_t>(c - 'a')];
    if (c >= 'A' && c <= 'Z')
        return kUpper[static_cast<std::size_t>(c - 'A')];
    // Null also for the bytes of a multi-byte UTF-8 character, which the caller then copies one by
    // one, so the character survives.
    return nullptr;
}

}  // namespace

std::string PseudoText(std::string_view text)
{
    std::string pseudo = "[";
    std::size_t letters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // A placeholder stays as it is: "%%", "%s", "%12$s".
            std::size_t end = i + 1;
            while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '$'))
                ++end;
            // Takes the closing character: the "s" of "%12$s", the second "%" of "%%". A "%" that
            // ends the text stands alone.
            if (end < text.size())
                ++end;
            pseudo.append(text.substr(i, end - i));
            i = end - 1;
            continue;
        }
        // UTF-8 continuation bytes are skipped, so "é" counts once; spaces and punctuation count
        // too.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++letters;
        const char* accented = Accented(c);
        pseudo += accented ? accented : std::string(1, c);
    }
    // Brackets and tildes together make the text 40 % longer.
    const std::size_t longer = (letters * 4 + 5) / 10;
    // Ten characters give 4, so two tildes; short or empty texts get one, which also keeps the
    // unsigned subtraction from wrapping.
    pseudo.append(longer > 2 ? longer - 2 : 1, '~');
    pseudo += "]";
    return pseudo;
}

}  // namespace sh3
