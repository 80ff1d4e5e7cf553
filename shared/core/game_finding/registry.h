// Reading one value from the registry (read only).
//
// On Windows this is the real registry, in the 32-bit view that the game's
// installer wrote. Elsewhere it is the registry of the Wine prefix in use
// ($WINEPREFIX, else ~/.wine), read from its files without running Wine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace sh3 {

// No value, a text (Windows-1252 bytes) or a 32-bit number.
using RegistryValue = std::variant<std::monostate, std::string, std::int32_t>;

// Predefined roots, by their Windows handle values.
enum class RegistryRoot : std::uint32_t {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
};

// The value `valueName` of key `keyPath` under `root`, or `defaultValue`
// when the key or the value cannot be read. Text values are cut at their
// first NUL; binary values become text of one character per byte; other
// types give the default. Never writes.
RegistryValue RegistryGetKeyValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                                  const RegistryValue& defaultValue = {});

// A value as text: no value is "", a number its decimal digits.
std::string RegistryValueText(const RegistryValue& value);

}  // namespace sh3
