// Where the Wine prefix in use lies, on hosts where the game runs under Wine.
#pragma once

#include <string>

namespace sh3::wine {

// The prefix that drive paths ("C:\...") and the registry are read from:
// the one set by UsePrefixFolder, else EnvironmentPrefixFolder().
std::string PrefixFolder();

// $WINEPREFIX (trailing "/" removed), else $HOME/.wine; "" when neither
// can be formed. The folder need not exist.
std::string EnvironmentPrefixFolder();

// Makes `folder` (a host path) the prefix in use, as when the game was
// found in a launcher's prefix; "" goes back to the environment's.
void UsePrefixFolder(std::string folder);

}  // namespace sh3::wine
