// UTF-8, the form of every path and message inside the programs, and
// UTF-16, the form of the Windows wide-character functions and of the
// registry's stored text.
#pragma once

#include <string>
#include <string_view>

namespace sh3 {

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// Malformed UTF-8 bytes each become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// A surrogate without its pair becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

#ifdef _WIN32
// The same for the wide strings of the Windows API (16-bit wchar_t).
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
#endif

}  // namespace sh3
