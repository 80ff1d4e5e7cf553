// Text without the given characters at its start, its end or both.
#pragma once

#include <string_view>

namespace sh3 {

// Spaces and tabs: what surrounds names and values in profile files.
inline constexpr std::string_view kBlanks = " \t";
// The C locale's white space.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

constexpr std::string_view TrimStart(std::string_view s, std::string_view chars = kBlanks)
{
    while (!s.empty() && chars.find(s.front()) != std::string_view::npos)
        s.remove_prefix(1);
    return s;
}

constexpr std::string_view TrimEnd(std::string_view s, std::string_view chars = kBlanks)
{
    while (!s.empty() && chars.find(s.back()) != std::string_view::npos)
        s.remove_suffix(1);
    return s;
}

constexpr std::string_view Trim(std::string_view s, std::string_view chars = kBlanks)
{
    return TrimEnd(TrimStart(s, chars), chars);
}

}  // namespace sh3
