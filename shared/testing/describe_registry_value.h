// A registry value with its kind, bytes shown escaped, for exact comparison
// with readable failure messages.
#pragma once

#include <cstdio>
#include <string>

#include "shared/core/game_finding/registry.h"

namespace sh3::testing {

inline std::string Describe(const RegistryValue& value)
{
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return "number " + std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&value)) {
        std::string shown = "text \"";
        for (unsigned char c : *text) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += (c >= 0x20 && c < 0x7F) ? std::string(1, static_cast<char>(c)) : std::string(hex);
        }
        return shown + "\"";
    }
    return "no value";
}

}  // namespace sh3::testing
