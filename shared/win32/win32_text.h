// Texts of the game's files at the edge of a Win32 window: Windows-1252
// bytes as UTF-16 and back. Paths and messages are UTF-8 and cross with
// Utf8ToWide and WideToUtf8 instead.
#pragma once

#include <string>
#include <string_view>

namespace sh3::win32 {

std::wstring ToWide(std::string_view cp1252);
std::string FromWide(std::wstring_view text);

}  // namespace sh3::win32
