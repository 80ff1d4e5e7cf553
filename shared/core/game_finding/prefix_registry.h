// Reading the registry of any Wine prefix, not only the one in use (hosts
// where the game runs under Wine).
#pragma once

#include <string>
#include <string_view>

#include "shared/core/game_finding/registry.h"

namespace sh3::wine {

// What RegistryGetKeyValue gives, read from the registry files of the
// prefix at `prefixFolder` (a host path). Never writes. Errors other than
// a missing or unreadable file escape as exceptions.
RegistryValue PrefixRegistryValue(const std::string& prefixFolder, RegistryRoot root,
                                  std::string_view keyPath, std::string_view valueName,
                                  const RegistryValue& defaultValue = {});

}  // namespace sh3::wine
