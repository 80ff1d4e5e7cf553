// The registry reader on hosts where the game runs under Wine.
#include "modRegistry.h"

namespace sh3 {

RegistryValue RegistryGetKeyValue(RegistryRoot, std::string_view, std::string_view,
                                  const RegistryValue& defaultValue)
{
    return defaultValue;  // filled in with the Wine prefix reader
}

}  // namespace sh3
