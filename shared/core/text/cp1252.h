// Windows-1252, the code page of the game's files, and Unicode (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace sh3 {

// Each byte as its character. The five bytes that Windows-1252 leaves
// undefined map to the control characters of the same number.
std::string Cp1252ToUtf8(std::string_view bytes);

// Characters outside Windows-1252 (and malformed UTF-8) become "?".
std::string Utf8ToCp1252(std::string_view utf8);

// One UTF-16 code unit as Windows-1252, or '?' when it has no byte there.
char Utf16UnitToCp1252(char16_t unit);

}  // namespace sh3
