// The registry reader on hosts where the game runs under Wine: the values
// come from the registry files of the Wine prefix in use, read as text.
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "shared/core/game_finding/prefix_registry.h"
#include "shared/core/game_finding/registry.h"
#include "shared/core/host/failure_report.h"
#include "shared/core/host/host_files.h"
#include "shared/core/host/wine_prefix.h"
#include "shared/core/host/wine_registry_file.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/text/cp1252.h"
#include "shared/core/text/letter_case.h"

namespace sh3 {
namespace {

// The prefix's file that holds a root ("" for roots it keeps elsewhere).
std::string HiveFile(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::LocalMachine:
        return "system.reg";
    case RegistryRoot::CurrentUser:
        return "user.reg";
    default:
        return {};
    }
}

// The key paths to try for a key, in order. Under HKLM\Software a 32-bit
// program reads Software\Wow6432Node in a 64-bit prefix, the key itself in
// a 32-bit one; the other view follows as a fallback for entries made by
// hand with a tool of the other width.
std::vector<std::string> KeyViews(RegistryRoot root, std::string_view keyPath, bool win64)
{
    const std::string path(keyPath);
    constexpr std::string_view kSoftware = "software\\";
    const bool underSoftware = path.size() > kSoftware.size() &&
        StartsWithIgnoringAsciiCase(path, kSoftware) &&
        !StartsWithIgnoringAsciiCase(keyPath.substr(kSoftware.size()), "wow6432node");
    if (root != RegistryRoot::LocalMachine || !underSoftware)
        return {path};
    const std::string view32 =
        path.substr(0, kSoftware.size()) + "Wow6432Node\\" + path.substr(kSoftware.size());
    if (win64)
        return {view32, path};
    return {path, view32};
}

// The stored value as the reader hands it out: text of REG_SZ cut at its
// first NUL, REG_BINARY bytes as text, a 4-byte REG_DWORD as a number;
// nothing for any other type or size.
std::optional<RegistryValue> Convert(const wine::StoredValue& stored)
{
    switch (stored.type) {
    case wine::kRegSz:
        return RegistryValue{wine::StoredTextAsUtf8(stored.bytes)};
    case wine::kRegBinary:
        return RegistryValue{Cp1252ToUtf8(stored.bytes)};
    case wine::kRegDword:
        if (stored.bytes.size() == 4) {
            std::uint32_t number = 0;
            for (int k = 3; k >= 0; --k)
                number =
                    (number << 8) | static_cast<unsigned char>(stored.bytes[static_cast<std::size_t>(k)]);
            return RegistryValue{static_cast<std::int32_t>(number)};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

}  // namespace

namespace wine {

RegistryValue PrefixRegistryValue(const std::string& prefixFolder, RegistryRoot root,
                                  std::string_view keyPath, std::string_view valueName,
                                  const RegistryValue& defaultValue)
{
    const std::string hive = HiveFile(root);
    std::string text;
    if (prefixFolder.empty() || hive.empty() || !host::ReadWholeFile(prefixFolder + "/" + hive, text))
        return defaultValue;
    for (const std::string& path : KeyViews(root, keyPath, IsWin64Registry(text))) {
        const RegistryLookup lookup = FindRegistryValue(text, path, valueName);
        if (!lookup.keyFound)
            continue;
        if (!lookup.value)
            return defaultValue;
        return Convert(*lookup.value).value_or(defaultValue);
    }
    return defaultValue;
}

}  // namespace wine

RegistryValue RegistryGetKeyValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                                  const RegistryValue& defaultValue)
{
    try {
        return wine::PrefixRegistryValue(wine::PrefixFolder(), root, keyPath, valueName, defaultValue);
    } catch (const std::bad_alloc&) {
        ReportFailure("RegistryGetKeyValue", Format(Tr("Error: %1$s. %2$s"), {"7", Tr("Out of memory")}));
    } catch (const std::system_error& e) {
        ReportFailure("RegistryGetKeyValue",
                      Format(Tr("Error: %1$s. %2$s"), {std::to_string(e.code().value()), e.what()}));
    } catch (const std::exception& e) {
        ReportFailure("RegistryGetKeyValue", Format(Tr("Error: %1$s. %2$s"), {"0", e.what()}));
    }
    return defaultValue;
}

}  // namespace sh3
