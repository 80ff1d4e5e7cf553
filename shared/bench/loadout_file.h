// A large loadout-style profile file for measuring the profile layer.
#pragma once

#include <string>

namespace sh3::bench {

// 100 sections "SUBMARINE_AMMO0" to "SUBMARINE_AMMO99", each with counts,
// "NbYears" and 12 "Year" keys, and 12 years of 30 slot keys: about 500 KB,
// CR LF line ends.
std::string LargeLoadoutFile();

// The slot keys of one year: 30 names such as "ForeTube30".
std::string SlotKey(int slotIndex, int year);

}  // namespace sh3::bench
