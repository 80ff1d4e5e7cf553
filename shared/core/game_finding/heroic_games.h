// Heroic Games Launcher's per-game settings (GamesConfig/<app>.json): the
// Wine prefixes its games run in. Read only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sh3::heroic {

// Every "winePrefix" string value of the JSON text, in order, with JSON's
// escapes decoded (UTF-8). A text that is not JSON gives what it holds up
// to the fault.
std::vector<std::string> WinePrefixes(std::string_view jsonText);

}  // namespace sh3::heroic
