// Texts of the game's files at the edge of a Win32 window: Windows-1252
// bytes as UTF-16 and back. Paths and messages are UTF-8 and cross with
// Utf8ToWide and WideToUtf8 instead.
#pragma once

#include <string>
#include <string_view>

namespace sh3::win32 {

std::wstring ToWide(std::string_view cp1252);
std::string FromWide(std::wstring_view text);

// A caption of the core's layout (English, as the layout holds it) as the
// window shows it: in the player's language. Every caption a window takes
// from its layout passes here.
std::wstring CaptionToWide(std::string_view english);
// A text the core made in the player's language (UTF-8).
std::wstring MessageToWide(std::string_view utf8);

}  // namespace sh3::win32
