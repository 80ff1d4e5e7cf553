/*
 * Limits a section's NbYears to the range from 0 to kMostYears and adds a message only when the
 * upper limit cuts it.
 */
#include "tubeload/core/year_count.h"

#include "shared/core/host/path_functions.h"
#include "shared/core/text/cp1252.h"

namespace sh3::tubeload {

YearCount YearsToUse(std::optional<std::int32_t> nbYears, const std::string& file, const std::string& section)
{
    YearCount years;
    // A missing number counts as 0 and so, like a negative one, gives no years and no message.
    const std::int64_t asked = nbYears.value_or(0);
    if (asked <= 0)
        return years;
    if (asked <= kMostYears) {
        years.count = static_cast<int>(asked);
        return years;
    }
    years.count = kMostYears;
    years.message = "Section [" + Cp1252ToUtf8(section) + "] of " + DisplayPath(file) +
        " says NbYears=" + std::to_string(asked) + ", more years than a loadout can have. Only its first " +
        std::to_string(kMostYears) + " years are shown and saved.";
    return years;
}

}  // namespace sh3::tubeload
