// The two text forms a profile file may have: 8-bit text (Windows-1252,
// the game's own), and UTF-16 little-endian with a byte-order mark, as a
// text editor's "Unicode" save writes it. The platform's profile functions
// read the second form too and write such a file back in it; so does this
// program. Inside, every file is handled as 8-bit text.
#pragma once

#include <string>
#include <string_view>

namespace sh3 {

enum class TextForm { Bytes, Utf16Le };

struct DecodedText {
    TextForm form = TextForm::Bytes;
    std::string text;   // a UTF-16 file's 8-bit text, the mark left out; empty for 8-bit bytes
    bool exact = true;  // false when a character has no Windows-1252 byte or a unit is cut
};

// The form of the file's bytes, and a UTF-16 file's text as 8-bit text
// (8-bit bytes are used as they are, not copied). A UTF-16 file's
// characters without a Windows-1252 byte read as "?", and `exact` is then
// false: writing such a file would lose them.
DecodedText DecodeProfileText(std::string_view bytes);

// 8-bit text back in the file's form (UTF-16 with its mark again).
std::string EncodeProfileText(std::string_view text, TextForm form);

}  // namespace sh3
