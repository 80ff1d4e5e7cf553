// The registry reader on Windows: the real registry, 32-bit view.
#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "shared/core/game_finding/registry.h"
#include "shared/core/host/failure_report.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/text/cp1252.h"
#include "shared/core/text/utf16.h"

namespace sh3 {

// Asks for the value twice: first for its type and size alone, then for the data into a buffer of
// that size. A missing key or value returns the default quietly; an exception is reported first,
// and then the default is returned as well.
RegistryValue RegistryGetKeyValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                                  const RegistryValue& defaultValue)
{
    RegistryValue result = defaultValue;
    // Stays null until the key is open, so the handler below knows whether there is one to close.
    HKEY key = nullptr;
    try {
        const std::wstring path = Utf8ToWide(keyPath);
        const std::wstring name = Utf8ToWide(valueName);
        // The game's installer is a 32-bit program: read the view it wrote.
        if (RegOpenKeyExW(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<std::uint32_t>(root))),
                          path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
            return result;
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
            RegCloseKey(key);
            return result;
        }
        switch (type) {
        case REG_SZ:
            if (size > 0) {
                // The size counts bytes, and stored text need not end in a NUL. The extra zeroed
                // element supplies one: 14 bytes give 7 + 1 = 8 elements.
                std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
                if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr,
                                     reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
                    // The size query succeeded but the data cannot be read: the caller gets no
                    // value here, not the default.
                    result = std::monostate{};
                } else {
                    std::wstring_view text(data.data(),
                                           std::min<std::size_t>(size / sizeof(wchar_t), data.size()));
                    // Without a NUL, find gives npos and substr keeps the whole text.
                    result = WideToUtf8(text.substr(0, text.find(L'\0')));
                }
            } else {
                result = std::string();
            }
            break;
        case REG_BINARY: {
            std::vector<char> data(size);
            if (size > 0 &&
                RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()),
                                 &size) != ERROR_SUCCESS)
                result = std::monostate{};
            else
                result =
                    Cp1252ToUtf8(std::string_view(data.data(), std::min<std::size_t>(size, data.size())));
            break;
        }
        case REG_DWORD: {
            DWORD number = 0;
            DWORD numberSize = size;
            // More than 4 bytes or a failed read keeps the default. The bits are kept as they are,
            // so 0xFFFFFFFF comes out as -1.
            if (numberSize <= sizeof number &&
                RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&number),
                                 &numberSize) == ERROR_SUCCESS)
                result = static_cast<std::int32_t>(number);
            break;
        }
        // Other types, such as REG_EXPAND_SZ and REG_MULTI_SZ, keep the default.
        default:
            break;
        }
        RegCloseKey(key);
    } catch (const std::exception& e) {
        if (key)
            RegCloseKey(key);
        ReportFailure("RegistryGetKeyValue", Format(Tr("Error: %1$s. %2$s"), {"0", e.what()}));
    }
    return result;
}

}  // namespace sh3
