/*
 * Turns the layout constants into the rows of the window, each pairing a control's description
 * with the functions that fetch its state from a TubeloadView. Small helpers fill one row per kind
 * of control, and MakeTable appends them in order, handing out Tab positions from a single
 * counter. The bindings capture nothing and return pointers into the view they are given, so the
 * table itself holds no editor state.
 */
#include "tubeload/core/tubeload_window_table.h"

#include <string>

#include "shared/core/language/message_catalogue.h"
#include "shared/core/window/caption_name.h"
#include "tubeload/core/loadout_files.h"
#include "tubeload/core/tubeload_layout.h"
#include "tubeload/core/tubeload_window_look.h"

namespace sh3::tubeload {

namespace {

using Row = BoundControl<TubeloadView>;

// What a screen reader calls a list or button (tubeload_window_look.h).
std::string AccessibleNameOf(std::string_view control)
{
    // The name must match exactly; a control without an entry gets an empty name.
    for (const layout::AccessibleName& named : layout::kAccessibleNames)
        if (named.control == control)
            return std::string(Tr(named.name));
    return {};
}

// A tab of -1, the default, marks a control that takes no Tab position. The caption is copied as
// the layout has it, while the accessible name is already translated.
ControlRow Control(const ControlLayout& place, ControlKind kind, int tab = -1)
{
    ControlRow row;
    row.name = std::string(place.name);
    row.kind = kind;
    row.bounds = place.bounds;
    row.caption = std::string(place.caption);
    row.accessibleName = AccessibleNameOf(place.name);
    row.tab = tab;
    return row;
}

Row Picture(const ControlLayout& place, bool shown)
{
    ControlRow row = Control(place, ControlKind::Picture);
    row.shown = shown;
    return {row, {}};
}

Row List(const ControlLayout& place, int tab, ChoiceBoxState* (*setting)(TubeloadView&, std::size_t))
{
    ControlRow row = Control(place, ControlKind::ChoiceBox, tab);
    row.openEntries = layout::kOpenListEntries;
    return {row, {.box = setting}};
}

Row CountCaption(int block)
{
    ControlRow row = Control(layout::kCountCaptions[block], ControlKind::Caption);
    row.align = TextAlign::Right;
    // Ties the caption to its count by the count's control name.
    row.labels = std::string(layout::kCounts[block].name);
    return {row, {}};
}

// A count: a caption for the tube blocks, a box (that hidden mode makes
// editable) for the others; read out with its caption.
Row Count(int block, int tab)
{
    const bool tubes = block == kForeTubes || block == kAftTubes;
    ControlRow row =
        Control(layout::kCounts[block], tubes ? ControlKind::Caption : ControlKind::TextBox, tab);
    // Replaces the name that Control looked up, so the count is announced by its translated
    // caption.
    row.accessibleName = CaptionName(Tr(layout::kCountCaptions[block].caption));
    // The block number travels in index and comes back as b, which lets one captureless function
    // serve every count.
    return {row,
            {.text = [](TubeloadView& v, std::size_t b) { return &v.counts[b]; },
             .index = static_cast<std::size_t>(block)}};
}

WindowTable<TubeloadView> MakeTable()
{
    WindowTable<TubeloadView> table;
    int tab = 0;
    // The submarine picture, and the store of the four it shows one of.
    table.push_back(Picture(layout::kSubmarinePicture, true));
    for (const ControlLayout& store : layout::kPictureStore)
        table.push_back(Picture(store, false));

    // Made in reading order, which is the order of the Tab key.
    table.push_back({Control(layout::kSaveButton, ControlKind::Button, tab++),
                     {.enabled = [](TubeloadView& v, std::size_t) { return &v.saveEnabled; }}});
    // The empty binding leaves this button without an enabled state from the view, unlike the save
    // button.
    table.push_back({Control(layout::kSaveAllYearsButton, ControlKind::Button, tab++), {}});
    ControlRow hiddenCaption = Control(layout::kHiddenTubeCaption, ControlKind::Caption);
    hiddenCaption.align = TextAlign::Right;
    hiddenCaption.shown = false;
    table.push_back({hiddenCaption, {}});
    table.push_back(
        List(layout::kSubmarineList, tab++, [](TubeloadView& v, std::size_t) { return &v.submarines; }));
    table.push_back(List(layout::kYearList, tab++, [](TubeloadView& v, std::size_t) { return &v.years; }));
    table.push_back(List(layout::kChangeAllTorpedoList, tab++,
                         [](TubeloadView& v, std::size_t) { return &v.changeAllTorpedo; }));
    table.push_back({Control(layout::kChangeAllButton, ControlKind::Button, tab++), {}});
    // The room keeps the button's own position and height; only its width is replaced. back() is
    // the row just pushed, so nothing may be pushed in between.
    table.back().control.room = layout::kChangeAllButton.bounds;
    table.back().control.room.width = layout::kChangeAllButtonsRoomWidth;
    table.push_back(CountCaption(kForeTubes));
    table.push_back(Count(kForeTubes, -1));
    table.push_back(CountCaption(kAftTubes));
    table.push_back(Count(kAftTubes, -1));
    table.push_back({Control(layout::kDefaultAllButton, ControlKind::Button, tab++), {}});
    table.back().control.room = layout::kDefaultAllButton.bounds;
    table.back().control.room.width = layout::kChangeAllButtonsRoomWidth;
    // The count boxes, each after its caption; Tab visits them in hidden
    // mode only, row by row, fore before aft.
    for (const int block : layout::kCountBoxTabOrder) {
        table.push_back(CountCaption(block));
        table.push_back(Count(block, tab++));
    }
    return table;
}

}  // namespace

const WindowTable<TubeloadView>& TubeloadWindowTable()
{
    // MakeTable is passed uncalled because it translates names while it runs: a table holds the
    // texts of the language it was made in.
    return TableInLanguageInUse(&MakeTable);
}

}  // namespace sh3::tubeload
