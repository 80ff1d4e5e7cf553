/*
 * Turns a registry value of either kind into text, so callers need not ask which kind was stored.
 */
#include <string>

#include "shared/core/game_finding/registry.h"

namespace sh3 {

std::string RegistryValueText(const RegistryValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    return {};
}

}  // namespace sh3
