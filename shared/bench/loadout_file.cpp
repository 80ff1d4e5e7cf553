/*
 * Builds a large profile text that is the same on every run, so that timings can be compared. The
 * block table gives both the count lines and, through SlotKey, the names of the slot lines, which
 * number 100 * 12 * 30 = 36000.
 */
#include "shared/bench/loadout_file.h"

namespace sh3::bench {
namespace {
// Bow tubes 4, bow reserves 6+2+2, stern tubes 2, stern reserves 8+6 = 30.
struct Block {
    const char* prefix;
    int count;
};
constexpr Block kBlocks[] = {{"ForeTube", 4}, {"ForeResIntern", 6}, {"ForeResExtra", 2}, {"ForeResExtern", 2},
                             {"AftTubes", 2}, {"AftResIntern", 8},  {"AftResExtern", 6}};
}  // namespace

std::string SlotKey(int slotIndex, int year)
{
    // Slot 5 passes the four bow tubes and becomes 1 in the next block, so year 3 gives
    // "ForeResIntern31". Counts below ten keep the slot to one digit.
    for (const Block& block : kBlocks) {
        if (slotIndex < block.count)
            return block.prefix + std::to_string(year) + std::to_string(slotIndex);
        slotIndex -= block.count;
    }
    // An index of 30 or more lies behind the last block.
    return {};
}

std::string LargeLoadoutFile()
{
    std::string out = "; generated loadouts\r\n";
    for (int n = 0; n < 100; ++n) {
        out += "[SUBMARINE_AMMO" + std::to_string(n) + "]\r\n";
        out += "Type=" + std::to_string(n % 4) + "\r\nVersion=" + std::to_string(n / 4) + "\r\n";
        // The tubes' count goes under "ForeTubes" below, not under the prefix.
        for (const Block& block : kBlocks)
            if (std::string(block.prefix) != "ForeTube")
                out += std::string(block.prefix) + "=" + std::to_string(block.count) + "\r\n";
        out += "ForeTubes=4\r\nNbYears=12\r\n";
        for (int y = 0; y < 12; ++y)
            out += "Year" + std::to_string(y) + "=" + std::to_string(1939 + y / 2) + (y % 2 ? "b" : "a") +
                "\r\n";
        for (int y = 0; y < 12; ++y)
            for (int s = 0; s < 30; ++s)
                out += SlotKey(s, y) + "=" + std::to_string((s + y + n) % 7) + "\r\n";
        out += "\r\n";
    }
    return out;
}

}  // namespace sh3::bench
