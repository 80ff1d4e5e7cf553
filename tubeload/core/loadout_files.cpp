/*
 * Builds the section and slot-key names of the loadout files and reads the counts and torpedo
 * numbers kept in them. Text that gives no usable number yields an empty optional, or 0 for a row
 * count. The last function takes apart the digits that SlotKey runs together, to find keys that
 * two years share.
 */
#include "tubeload/core/loadout_files.h"

#include "shared/core/text/number_reading.h"

namespace sh3::tubeload {

std::string SectionName(int section)
{
    return "SUBMARINE_AMMO" + std::to_string(section);
}

std::string SlotKey(std::string_view prefix, int year, int slot)
{
    std::string key(prefix);
    key += std::to_string(year);
    key += std::to_string(slot);
    return key;
}

int RowCount(std::string_view countText)
{
    const auto count = sh3::ReadWhole32(countText);
    // There is no upper limit here, unlike in ReserveCount.
    return count && *count > 0 ? *count : 0;
}

std::optional<int> ReserveCount(std::string_view text)
{
    // Checked before the loop, so the sum stays at 999 or less and cannot overflow. Leading zeros
    // pass: "007" gives 7.
    if (text.empty() || text.size() > static_cast<std::size_t>(kReserveCountDigits))
        return std::nullopt;
    int count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        count = count * 10 + (c - '0');
    }
    if (count > kMostReserveSlots)
        return std::nullopt;
    return count;
}

std::optional<std::int16_t> SlotNumber(std::string_view value)
{
    return sh3::ReadWhole16(value);
}

bool IsHiddenModeCommandLine(std::string_view commandLine)
{
    // Case and spaces count: "quiver" does not match.
    return commandLine == "Quiver";
}

namespace {

// A decimal number as key names write it: digits without a leading zero.
std::optional<long long> KeyNumber(std::string_view digits)
{
    // std::to_string writes no leading zeros, so "05" is never part of a key.
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0'))
        return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

bool KeyIsAnotherYearsSlot(int year, int slot, int yearCount, int slotsPerYear)
{
    const std::string suffix = std::to_string(year) + std::to_string(slot);
    // Year 1, slot 12 gives "112": 1|12 is the slot itself and is skipped, 11|2 clashes if
    // yearCount exceeds 11 and slotsPerYear exceeds 2.
    for (std::size_t split = 1; split < suffix.size(); ++split) {
        const auto otherYear = KeyNumber(std::string_view(suffix).substr(0, split));
        const auto otherSlot = KeyNumber(std::string_view(suffix).substr(split));
        if (otherYear && otherSlot && *otherYear != year && *otherYear < yearCount &&
            *otherSlot < slotsPerYear)
            return true;
    }
    return false;
}

}  // namespace sh3::tubeload
