#include "win32_text.h"

#include <windows.h>

#include "cp1252.h"

namespace sh3::win32 {

std::wstring ToWide(std::string_view cp1252)
{
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string FromWide(std::wstring_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t unit : text)
        bytes += Utf16UnitToCp1252(static_cast<char16_t>(unit));
    return bytes;
}

}  // namespace sh3::win32
