// Host paths of the tests as the programs hold paths: UTF-8 on every
// system (on Windows a path's narrow string would be in the ANSI code page).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sh3::testing {

inline std::string Utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::filesystem::path PathOfUtf8(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace sh3::testing
