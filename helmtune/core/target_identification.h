// The "Target Auto Identify" switch. The game identifies targets by itself
// when its rosters hold the real ship class names; with "-" in their place
// it does not. "ON" writes the names into the English and German rosters,
// "OFF" writes "-"; the English roster's Type0 decides what is shown.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/core/window/choice_states.h"

namespace sh3::helmtune {

inline constexpr const char* kClassNamesSection = "ClassNames";
inline constexpr int kAutoIdentOff = 0;
inline constexpr int kAutoIdentOn = 1;

struct ShipClass {
    std::string_view key;
    std::string_view english;
    std::string_view german;  // Windows-1252 bytes
};

// The twenty class keys in the order they are written.
extern const std::array<ShipClass, 20> kShipClasses;

// The fixed box: entry 0 "OFF", entry 1 "ON", nothing chosen yet.
ChoiceBoxState NewAutoIdentBox();

// Chooses "ON" when the English roster's Type0 is exactly "Patrol Craft",
// else "OFF".
void LoadTargetIdentification(const std::string& gameFolder, ChoiceBoxState& autoIdent);

// Forty writes: the twenty keys of the English roster, then those of the
// German roster, with the class names for "ON" and "-" otherwise; a line
// that already holds its name stays as it is (WriteSetting).
void SaveTargetIdentification(const std::string& gameFolder, const ChoiceBoxState& autoIdent);

}  // namespace sh3::helmtune
