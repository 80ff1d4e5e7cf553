// Writing one setting so that a line the save does not change stays as the
// player left it: with its comment, its spacing and its way of writing the
// number.
#pragma once

#include <string>
#include <string_view>

namespace sh3::helmtune {

// True when a stored value already says `value`: the text in front of any
// ";" comment, blanks around it ignored, is `value` itself, the same number
// ("32.0" for "32"), or the same list ("1, 2, 5" for "1,2,5": the same
// items in the same order, each the same text or number).
bool StoredValueHolds(std::string_view stored, std::string_view value);

// WriteINI of `value`, unless the key is there and already holds it
// (StoredValueHolds): then its line is left byte for byte as it is.
void WriteSetting(const std::string& file, std::string_view section, std::string_view key,
                  std::string_view value);

}  // namespace sh3::helmtune
