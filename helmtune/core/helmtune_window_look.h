// What Helmtune's windows look like beyond where their controls sit
// (layout.h): the sea-chart picture behind everything, the colours, and
// the order in which the Tab key visits the controls, each with the name a
// screen reader announces. Both front ends read them here; the font
// families are both tools' (window_font.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "helmtune/core/helmtune_layout.h"
#include "helmtune/core/row_captions.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/window/caption_name.h"
#include "shared/core/window/control_layout.h"
#include "shared/core/window/named_control.h"
#include "shared/core/window/rgb_colour.h"

namespace sh3::helmtune::layout {

// The background picture, at its own size (640 by 559 pixels at 96 dots
// per inch) from the client area's top left corner; the window shows the
// part of it that fits.
inline constexpr TwipsBounds kBackgroundPicture = {0, 0, 9600, 8385};

// White captions and frames straight on the picture; boxes and lists black
// with white entries, the chosen ones dark blue.
inline constexpr RgbColour kTextColour = {255, 255, 255};
inline constexpr RgbColour kBoxColour = {0, 0, 0};
inline constexpr RgbColour kChosenEntryColour = {0x1F, 0x4E, 0x8C};

// Every text that lies on a plain colour, with that colour; the captions
// (kTextColour) lie on the picture instead.
struct TextOnColour {
    std::string_view what;
    RgbColour text;
    RgbColour behind;
};
inline constexpr std::array<TextOnColour, 2> kTextsOnColours = {{
    {"box and list entries", kTextColour, kBoxColour},
    {"chosen entries", kTextColour, kChosenEntryColour},
}};

// The controls in the order of the Tab key, each with what a screen reader
// calls it: the speed settings, then the navigation map's column top to
// bottom, then the attack map's, then target identification and the
// buttons. The maps' boxes are named with their column, as both columns
// hold the same captions. The names are in the player's language.
inline std::vector<NamedControl> FocusOrder()
{
    std::vector<NamedControl> order;
    for (std::size_t i = 0; i < kTimeCompressionCaptions.size(); ++i)
        order.push_back({kTimeCompressionBoxes.NameAt(i), std::string(Tr(kTimeCompressionCaptions[i]))});
    const std::array<std::size_t, 2> unitRows = {kNavigationUnitZoomRows, kAttackUnitZoomRows};
    for (std::size_t m = 0; m < 2; ++m) {
        const std::string column(Tr(kColumnHeadings[m].caption));
        const auto named = [&column](std::string_view caption) {
            return Format(Tr("%1$s %2$s"), {column, CaptionName(Tr(caption))});
        };
        order.push_back({std::string(kZoomLevelLists[m].name), named(kMapRowLabels[m].caption)});
        order.push_back({std::string(kInitialZoomBoxes[m].name), named(kMapRowLabels[2 + m].caption)});
        for (std::size_t i = 0; i < unitRows[m]; ++i)
            order.push_back({kUnitZoomBoxes[m].NameAt(i), named(kUnitZoomCaptions[i])});
    }
    order.push_back({std::string(kAutoIdentBox.name), CaptionName(Tr(kGroupFrames[2].caption))});
    order.push_back({std::string(kReloadButton.name), CaptionName(Tr(kReloadButton.caption))});
    order.push_back({std::string(kSaveButton.name), CaptionName(Tr(kSaveButton.caption))});
    return order;
}

}  // namespace sh3::helmtune::layout
