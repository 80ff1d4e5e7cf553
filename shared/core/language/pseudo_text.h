// The pseudo-language's form of a text: its letters accented, about 40 %
// longer ("~" at the end), between brackets; placeholders ("%s", "%2$s"),
// access-key marks ("&") and line breaks kept.
#pragma once

#include <string>
#include <string_view>

namespace sh3 {

std::string PseudoText(std::string_view text);

}  // namespace sh3
