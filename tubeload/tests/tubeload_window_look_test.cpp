// Every text of Tubeload's windows can be read against the colour behind
// it, and a screen reader tells every list and button from the others.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shared/core/window/contrast_ratio.h"
#include "tubeload/core/tubeload_window_look.h"

namespace sh3::tubeload {
namespace {

TEST(TubeloadWindowLook, EveryTextStandsOutFromTheColourBehindIt)
{
    double worst = 21;
    for (const layout::TextOnColour& pair : layout::kTextsOnColours) {
        const double ratio = ContrastRatio(pair.text, pair.behind);
        EXPECT_GE(ratio, kReadableContrast) << pair.what;
        worst = std::min(worst, ratio);
    }
    RecordProperty("worst_contrast", std::to_string(worst));
}

TEST(TubeloadWindowLook, TheListsAndButtonsHaveNamesOfTheirOwn)
{
    std::set<std::string_view> names;
    for (const layout::AccessibleName& named : layout::kAccessibleNames)
        EXPECT_TRUE(names.insert(named.name).second) << named.name;
}

}  // namespace
}  // namespace sh3::tubeload
