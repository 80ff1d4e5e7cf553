// The number of years a submarine's section offers. A corrupt "NbYears"
// (2147483647, 99999) must not make the editor list, read or save years
// by the billion: no more than kMostYears are used, and the player is told
// which section says more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sh3::tubeload {

inline constexpr int kMostYears = 100;

struct YearCount {
    int count = 0;                       // years to use: 0 to kMostYears
    std::optional<std::string> message;  // set when the file's number was cut down
};

// `nbYears` is the section's NbYears as read (nothing when it is not a
// whole number); `file` and `section` name it in the message.
YearCount YearsToUse(std::optional<std::int32_t> nbYears, const std::string& file,
                     const std::string& section);

}  // namespace sh3::tubeload
