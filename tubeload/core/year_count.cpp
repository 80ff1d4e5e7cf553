/*
 * Turns a section's raw NbYears into a count that is safe to loop over, with a message only when
 * it was cut down.
 */
#include "tubeload/core/year_count.h"

#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/text/cp1252.h"

namespace sh3::tubeload {

YearCount YearsToUse(std::optional<std::int32_t> nbYears, const std::string& file, const std::string& section)
{
    YearCount years;
    const std::int64_t asked = nbYears.value_or(0);
    // Missing, zero and negative numbers all give 0 years and no message.
    if (asked <= 0)
        return years;
    // 100 passes unchanged; 101 gives 100 and the message.
    if (asked <= kMostYears) {
        years.count = static_cast<int>(asked);
        return years;
    }
    years.count = kMostYears;
    years.message =
        Format(Tr("Section [%1$s] of %2$s says NbYears=%3$s, more years than a loadout can have. "
                  "Only its first %4$s years are shown and saved."),
               {Cp1252ToUtf8(section), DisplayPath(file), std::to_string(asked), std::to_string(kMostYears)});
    return years;
}

}  // namespace sh3::tubeload
