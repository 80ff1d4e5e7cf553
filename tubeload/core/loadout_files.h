// Names and numbers of the loadout files: the catalogue xref.ini beside the
// program and the game's data\Cfg\basic.cfg. Both hold one section per
// submarine, "SUBMARINE_AMMO" followed by its number, with count keys, year
// texts and one slot key per torpedo slot and year.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sh3::tubeload {

enum class Column { Bow, Stern };

// One block of torpedo slots: the bow or stern tubes or one of the five
// reserve stores. Its count key doubles as the slot-key prefix for the
// reserves; the tubes use "ForeTube" and "AftTubes".
struct SlotBlock {
    std::string_view captionPrefix;  // "Fore Tube " -> caption "Fore Tube 3:"
    std::string_view keyPrefix;      // slot key = prefix, year index, slot index
    std::string_view countKey;       // key holding the number of slots
    Column column;
};

// The seven blocks in the order the grid lays them out; the editor keeps
// one count text per block, at the same index.
inline constexpr std::array<SlotBlock, 7> kSlotBlocks = {{
    {"Fore Tube ", "ForeTube", "ForeTubes", Column::Bow},
    {"Fore Res ", "ForeResIntern", "ForeResIntern", Column::Bow},
    {"Fore Extra ", "ForeResExtra", "ForeResExtra", Column::Bow},
    {"Fore Extern ", "ForeResExtern", "ForeResExtern", Column::Bow},
    {"Aft Tube ", "AftTubes", "AftTubes", Column::Stern},
    {"Aft Res ", "AftResIntern", "AftResIntern", Column::Stern},
    {"Aft Extern ", "AftResExtern", "AftResExtern", Column::Stern},
}};

enum BlockIndex : int {
    kForeTubes = 0,
    kForeReserve = 1,
    kForeExtra = 2,
    kForeExternal = 3,
    kAftTubes = 4,
    kAftReserve = 5,
    kAftExternal = 6,
};

// The reserve blocks in block order: their counts are the boxes that
// hidden mode makes editable.
inline constexpr std::array<int, 5> kReserveBlocks = {kForeReserve, kForeExtra, kForeExternal, kAftReserve,
                                                      kAftExternal};

// The reserve blocks in the order a save writes their counts and cleans up
// their unused slot keys.
inline constexpr std::array<int, 5> kReserveSaveOrder = {kForeReserve, kForeExternal, kForeExtra, kAftReserve,
                                                         kAftExternal};

// "SUBMARINE_AMMO" followed by the section number.
std::string SectionName(int section);

// Block prefix, year index and slot index run together: ("ForeTube", 1, 2)
// gives "ForeTube12".
std::string SlotKey(std::string_view prefix, int year, int slot);

// The number of grid rows a count text gives: the rounded number at its
// start, 0 for a text without one and for a negative count.
int RowCount(std::string_view countText);

// The most slots a reserve block may have: its slot keys run from slot 0 to
// slot 99, the last one a save keeps or clears.
inline constexpr int kMostReserveSlots = 100;
// The most digits a reserve count takes ("100").
inline constexpr int kReserveCountDigits = 3;

// A reserve count as hidden mode lets the player type it and a save write
// it: a whole number from 0 to kMostReserveSlots in decimal digits only,
// the number itself; nothing for any other text ("7x", "-1", "2.5", "x",
// "101", and the empty text, which is no count).
std::optional<int> ReserveCount(std::string_view text);

// The torpedo number stored in a slot value, or nothing when it does not
// fit a 16-bit whole number.
std::optional<std::int16_t> SlotNumber(std::string_view value);

// Hidden mode is asked for by exactly one argument, "Quiver", on the
// program's command line as the player typed it.
bool IsHiddenModeCommandLine(std::string_view commandLine);

// Slot keys carry no separator, so "112" is year 1 slot 12 as well as
// year 11 slot 2. True when the key of (year, slot) is also the key of a
// slot below `slotsPerYear` of another of the section's `yearCount` years.
bool KeyIsAnotherYearsSlot(int year, int slot, int yearCount, int slotsPerYear);

}  // namespace sh3::tubeload
