// A window's font from a list of families it was laid out for.
#pragma once

#include <QFont>
#include <span>
#include <string_view>

namespace sh3 {

// The first of `families` that this system has installed, at `points`.
// Where it has none of them, the desktop's own font at that size: what
// asking for a missing family would end with anyway, without the font
// configuration being searched for each one in turn. Its text is set
// letter by letter, without the kerning and ligatures of shaping, except in
// the scripts that cannot be written without them.
QFont InstalledFont(std::span<const std::string_view> families, double points);

}  // namespace sh3
