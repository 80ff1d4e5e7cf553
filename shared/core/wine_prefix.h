// Where the Wine prefix in use lies, on hosts where the game runs under Wine.
#pragma once

#include <string>

namespace sh3::wine {

// $WINEPREFIX (trailing "/" removed), else $HOME/.wine; "" when neither
// can be formed. The folder need not exist.
std::string PrefixFolder();

}  // namespace sh3::wine
