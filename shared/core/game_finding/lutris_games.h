// Lutris's per-game configuration (games/<slug>-<id>.yml): the Wine prefix
// a game runs in. Read only.
#pragma once

#include <string>
#include <string_view>

namespace sh3::lutris {

// The "prefix" under the top-level "game:" block, unquoted and without a
// trailing comment; "" when the file has none.
std::string GamePrefix(std::string_view ymlText);

}  // namespace sh3::lutris
