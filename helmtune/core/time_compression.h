// The "Speed Settings" group: one time-compression value per situation,
// chosen from 0 and the powers of two from 1 to 4096, kept in section
// "TIME COMPRESSION" of the game's main.cfg and copied into the main.cfg
// under the user's documents folder.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/core/window/choice_states.h"

namespace sh3::helmtune {

using TimeCompressionBoxes = std::array<ChoiceBoxState, 10>;

inline constexpr const char* kTimeCompressionSection = "TIME COMPRESSION";

// The 14 entries of every box: "0", "1", then 2 to 4096.
const std::array<std::string, 14>& TimeCompressionChoices();

// The entry that shows a stored value: the one nearest to log2(v) + 1 (an
// exact half going to the even entry); "0" for values of 2^12.5 and more,
// for 0 and below and for text that does not start with a number.
int TimeCompressionEntryFor(std::string_view storedText);

// Fills every box and chooses the entry for the stored value of its row
// (a missing key counts as "1").
void LoadTimeCompression(const std::string& gameFolder, TimeCompressionBoxes& boxes);

// Writes each row's chosen entry into the game's main.cfg and, row by row
// alternating with it, into `documentsFolder` + "SH3\data\cfg\main.cfg".
// An empty `documentsFolder` means it is unknown: the copy is then skipped.
// A line that already holds the value stays as it is (WriteSetting).
void SaveTimeCompression(const std::string& gameFolder, const std::string& documentsFolder,
                         const TimeCompressionBoxes& boxes);

}  // namespace sh3::helmtune
