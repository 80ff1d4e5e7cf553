/*
 * Builds the window as a flat list of rows, each pairing a control's place and texts with a way to
 * reach its setting. Small helpers each fill in one kind of row, and MakeTable calls them in
 * creation order while a running counter hands out Tab positions. The rows hold accessors and
 * indexes rather than pointers into a settings object, so the table stays independent of the
 * HelmtuneControls it is used with. The public functions at the end give out the table and the
 * focus order drawn from it.
 */
#include "helmtune/core/helmtune_window_table.h"

#include <array>
#include <string>

#include "helmtune/core/helmtune_layout.h"
#include "helmtune/core/map_zoom.h"
#include "helmtune/core/row_captions.h"
#include "helmtune/core/target_identification.h"
#include "helmtune/core/time_compression.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/window/caption_name.h"

namespace sh3::helmtune {

namespace {

using Row = BoundControl<HelmtuneControls>;

template <std::size_t N> std::vector<std::string> Entries(const std::array<std::string, N>& choices)
{
    return {choices.begin(), choices.end()};
}

// Labels names the control that the frame's caption describes, and is empty when the controls
// inside have captions of their own. The -1 stands where boxes, lists and buttons carry their Tab
// position, and the empty second part binds no setting.
Row Frame(const ControlLayout& place, std::string labels = "")
{
    return {{std::string(place.name),
             ControlKind::GroupFrame,
             place.bounds,
             std::string(place.caption),
             TextAlign::Left,
             "",
             -1,
             std::move(labels),
             {}},
            {}};
}

// The caption is stored untranslated, unlike the accessible names of boxes, lists and buttons,
// which arrive here already in the player's language.
Row Caption(std::string name, std::string_view caption, TwipsBounds bounds, TextAlign align,
            std::string labels = "")
{
    return {{std::move(name),
             ControlKind::Caption,
             bounds,
             std::string(caption),
             align,
             "",
             -1,
             std::move(labels),
             {}},
            {}};
}

// The setting is a plain function pointer, so the lambdas passed in cannot capture anything;
// whatever tells one row from the next has to travel in index. A box bound to a single field can
// leave index at 0.
Row Box(std::string name, TwipsBounds bounds, std::string accessibleName, int tab,
        std::vector<std::string> entries, ChoiceBoxState* (*setting)(HelmtuneControls&, std::size_t),
        std::size_t index = 0)
{
    return {{std::move(name), ControlKind::ChoiceBox, bounds, "", TextAlign::Left, std::move(accessibleName),
             tab, "", std::move(entries)},
            {.box = setting, .index = index}};
}

Row List(std::string name, TwipsBounds bounds, std::string accessibleName, int tab,
         std::vector<std::string> entries, MultiListState* (*setting)(HelmtuneControls&, std::size_t),
         std::size_t index)
{
    return {{std::move(name), ControlKind::MultiList, bounds, "", TextAlign::Left, std::move(accessibleName),
             tab, "", std::move(entries)},
            {.list = setting, .index = index}};
}

// The visible caption keeps its "&" mark, while the accessible name is made from the translated
// caption through CaptionName.
Row Button(const ControlLayout& place, int tab)
{
    return {{std::string(place.name),
             ControlKind::Button,
             place.bounds,
             std::string(place.caption),
             TextAlign::Left,
             CaptionName(Tr(place.caption)),
             tab,
             "",
             {}},
            {}};
}

WindowTable<HelmtuneControls> MakeTable()
{
    using namespace layout;
    WindowTable<HelmtuneControls> table;
    // Each box, list and button takes the next number as it is added, so moving a block below also
    // moves its controls in the Tab order.
    int tab = 0;
    // Group frames first, so every other control lies on top of them.
    table.push_back(Frame(kGroupFrames[0]));
    table.push_back(Frame(kGroupFrames[1]));
    // The target identification box has no caption row of its own, so the frame's caption is tied
    // to it.
    table.push_back(Frame(kGroupFrames[2], std::string(kAutoIdentBox.name)));

    for (std::size_t i = 0; i < kTimeCompressionCaptions.size(); ++i) {
        // One string serves as the box's name and as the caption's target, which keeps the two
        // linked.
        const std::string box = kTimeCompressionBoxes.NameAt(i);
        table.push_back(Caption(kTimeCompressionLabels.NameAt(i), kTimeCompressionCaptions[i],
                                kTimeCompressionLabels.At(i), TextAlign::Right, box));
        table.push_back(Box(
            box, kTimeCompressionBoxes.At(i), std::string(Tr(kTimeCompressionCaptions[i])), tab++,
            Entries(TimeCompressionChoices()),
            [](HelmtuneControls& c, std::size_t n) { return &c.timeCompression[n]; }, i));
    }

    for (std::size_t m = 0; m < kColumnHeadings.size(); ++m) {
        table.push_back(Caption(std::string(kColumnHeadings[m].name), kColumnHeadings[m].caption,
                                kColumnHeadings[m].bounds, TextAlign::Left));
        // Caption takes no room, so it is set on the row just added; nothing may be pushed in
        // between.
        table.back().control.room = kColumnHeadingRooms[m];
    }
    // The map group column by column, navigation map at the left, attack
    // map at the right.
    const std::array<std::size_t, 2> unitRows = {kNavigationUnitZoomRows, kAttackUnitZoomRows};
    for (std::size_t m = 0; m < 2; ++m) {
        // "Navigation Map Land Proximity": the column, then the row.
        const std::string column(Tr(kColumnHeadings[m].caption));
        const auto named = [&column](std::string_view caption) {
            return Format(Tr("%1$s %2$s"), {column, CaptionName(Tr(caption))});
        };
        const ControlLayout& listLabel = kMapRowLabels[m];
        const ControlLayout& list = kZoomLevelLists[m];
        table.push_back(Caption(std::string(listLabel.name), listLabel.caption, listLabel.bounds,
                                TextAlign::Right, std::string(list.name)));
        table.push_back(List(
            std::string(list.name), list.bounds, named(listLabel.caption), tab++, Entries(ZoomChoices()),
            [](HelmtuneControls& c, std::size_t n) { return &c.mapZoom.zoomLevels[n]; }, m));
        // The row labels hold both "Zoom Levels" captions first, then both "Initial Zoom" ones, so
        // the attack map (m = 1) finds its initial zoom caption at index 3.
        const ControlLayout& boxLabel = kMapRowLabels[2 + m];
        const ControlLayout& box = kInitialZoomBoxes[m];
        table.push_back(Caption(std::string(boxLabel.name), boxLabel.caption, boxLabel.bounds,
                                TextAlign::Right, std::string(box.name)));
        table.push_back(Box(
            std::string(box.name), box.bounds, named(boxLabel.caption), tab++, Entries(ZoomChoices()),
            [](HelmtuneControls& c, std::size_t n) { return &c.mapZoom.initialZoom[n]; }, m));
        // Both maps read kUnitZoomCaptions from its start, so row i must mean the same unit zoom
        // in either settings array.
        for (std::size_t i = 0; i < unitRows[m]; ++i) {
            const std::string unitBox = kUnitZoomBoxes[m].NameAt(i);
            table.push_back(Caption(kUnitZoomLabels[m].NameAt(i), kUnitZoomCaptions[i],
                                    kUnitZoomLabels[m].At(i), TextAlign::Right, unitBox));
            // The two lambdas differ in type, but as neither captures, both convert to the same
            // function pointer type, which the conditional needs.
            auto setting = m == 0
                ? [](HelmtuneControls& c, std::size_t n) { return &c.mapZoom.navigationUnitZoom[n]; }
                : [](HelmtuneControls& c, std::size_t n) { return &c.mapZoom.attackUnitZoom[n]; };
            table.push_back(Box(unitBox, kUnitZoomBoxes[m].At(i), named(kUnitZoomCaptions[i]), tab++,
                                Entries(ZoomChoices()), setting, i));
        }
    }

    // The entries come from a fresh NewAutoIdentBox, the same source that initialises autoIdent,
    // so the box and its state start from one list.
    table.push_back(Box(std::string(kAutoIdentBox.name), kAutoIdentBox.bounds,
                        CaptionName(Tr(kGroupFrames[2].caption)), tab++, NewAutoIdentBox().entries,
                        [](HelmtuneControls& c, std::size_t) { return &c.autoIdent; }));
    table.push_back(Button(kReloadButton, tab++));
    table.push_back(Button(kSaveButton, tab++));
    return table;
}

}  // namespace

// Accessible names are translated while MakeTable runs, so a finished table holds the names of one
// language; that is why the function is passed on and not a table built once.
const WindowTable<HelmtuneControls>& HelmtuneWindowTable()
{
    return TableInLanguageInUse(&MakeTable);
}

std::vector<NamedControl> layout::FocusOrder()
{
    return TabOrder(Rows(HelmtuneWindowTable()));
}

}  // namespace sh3::helmtune
