// Reading one value from the text of a Wine registry file (system.reg,
// user.reg) the way Wine's server loads it, without running Wine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sh3::wine {

// Registry value types, by their Windows numbers.
constexpr std::uint32_t kRegNone = 0;
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;

// One value as the registry holds it: its type and its bytes (strings as
// UTF-16LE code units with the terminating NUL the loader appends).
struct StoredValue {
    std::uint32_t type = kRegNone;
    std::string bytes;
};

// What a look-up found: whether the key exists (a section of its own, or
// only implied by a subkey's section) and the value, when the key has it.
struct RegistryLookup {
    bool keyFound = false;
    std::optional<StoredValue> value;
};

// True when the text is a registry file ("WINE REGISTRY Version 2" first)
// whose "#arch=" option, before the first key, says "win64".
bool IsWin64Registry(std::string_view fileText);

// Finds value `valueName` ("" for the unnamed value) of key `keyPath`
// (components separated by "\", Windows-1252) in a registry file's text.
// Names match ignoring letter case; sections of the same key merge and a
// later value of the same name wins. A malformed value reads as an empty
// REG_NONE, as Wine keeps it. Nothing is found in a text that is not a
// registry file.
RegistryLookup FindRegistryValue(std::string_view fileText, std::string_view keyPath,
                                 std::string_view valueName);

// The text of a REG_SZ or REG_EXPAND_SZ value's bytes (UTF-16, an odd
// last byte dropped) in UTF-8, cut before the first NUL; a surrogate
// without its pair becomes U+FFFD.
std::string StoredTextAsUtf8(std::string_view bytes);

}  // namespace sh3::wine
