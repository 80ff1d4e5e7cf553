// The text forms a profile file may have: 8-bit text (Windows-1252, the
// game's own), and UTF-16 in either byte order, with or without a
// byte-order mark, as a text editor's "Unicode" saves write it. Such a
// file is read and written back in its own form. Inside, a UTF-16 file is
// held as UTF-8 (a lone surrogate kept as its own three bytes), so that a
// character outside Windows-1252 stays as it was in every line that no
// write changes.
//
// A file with the mark FF FE is UTF-16 little-endian, one with FE FF big-
// endian: Windows' profile functions tell a Unicode file by these marks
// (the signature tests of IsTextUnicode; Wine 8 reads a file without a
// mark as 8-bit text and a write then mangles it). A file without a mark
// is taken for UTF-16, as IsTextUnicode's statistics would, when it holds
// NUL bytes (8-bit text has none), no NUL character, and at least half
// of its 16-bit units, read in one byte order, are ASCII characters, as
// are every profile file's brackets, numbers and line ends.
#pragma once

#include <string>
#include <string_view>

namespace sh3 {

enum class TextForm { Bytes, Utf16Le, Utf16Be };

struct DecodedText {
    TextForm form = TextForm::Bytes;
    bool marked = false;  // the file starts with a byte-order mark
    bool cut = false;     // an odd number of bytes: the last is half a unit, and left out
    std::string text;     // a UTF-16 file's text as UTF-8, the mark left out; empty for 8-bit text
};

// The form of the file's bytes, and a UTF-16 file's text (8-bit bytes are
// used as they are, not copied).
DecodedText DecodeProfileText(std::string_view bytes);

// UTF-8 text (as DecodeProfileText gives it) back in the file's form, with
// its mark again where it had one.
std::string EncodeProfileText(std::string_view text, TextForm form, bool marked);

}  // namespace sh3
