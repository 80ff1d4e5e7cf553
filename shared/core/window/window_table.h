// A window's controls declared once, as rows of a table that each tool's
// core keeps: what each control is, where it sits, what it reads, what a
// screen reader calls it, where the Tab key visits it and which setting it
// shows and takes. Each kit (shared/qt, shared/win32) builds, labels,
// orders, shows and takes a whole window by walking such a table, so a
// window holds no walk over its controls of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shared/core/language/message_catalogue.h"
#include "shared/core/window/choice_states.h"
#include "shared/core/window/control_layout.h"
#include "shared/core/window/named_control.h"

namespace sh3 {

enum class ControlKind {
    GroupFrame,  // a framed group with its caption at the top
    Caption,     // a caption (a column heading, a row's label)
    ChoiceBox,   // a drop-down list from which one entry is chosen
    MultiList,   // an open list in which any number of entries are chosen
    Button,
    Picture,
    TextBox,
};

enum class TextAlign { Left, Right };

// One control, as every front end makes it.
struct ControlRow {
    std::string name;  // its objectName ("cboTC_3"), by which tests and screen readers find it
    ControlKind kind = ControlKind::Caption;
    TwipsBounds bounds{};
    std::string caption;  // what it reads: captions, frames, buttons ("&" marks an access key)
    TextAlign align = TextAlign::Left;
    std::string accessibleName;        // what a screen reader calls it; "" for none of its own
    int tab = -1;                      // its place in the Tab order, from 0; -1: not visited
    std::string labels;                // a caption: the control it names (its buddy), "" for none
    std::vector<std::string> entries;  // the entries a box or list offers
    int openEntries = 0;               // a box's entries in sight when open; 0: all its entries
    bool shown = true;                 // false: made, but never shown (kept for its contents)
    // A caption or a button: the empty space around it that it takes,
    // instead of its bounds, where its text does not fit its bounds even
    // shrunk to kReadableCaptionPoints (a longer language); no width: it
    // keeps its bounds.
    TwipsBounds room{};

    int OpenEntries() const { return openEntries > 0 ? openEntries : static_cast<int>(entries.size()); }
};

// The setting of `Model` a row shows and takes: a choice box's state, a
// list's, a text (a caption or a box) or whether a control is enabled,
// found in the model by the row's index among like rows.
template <typename Model> struct SettingBinding {
    ChoiceBoxState* (*box)(Model&, std::size_t) = nullptr;
    MultiListState* (*list)(Model&, std::size_t) = nullptr;
    std::string* (*text)(Model&, std::size_t) = nullptr;
    bool* (*enabled)(Model&, std::size_t) = nullptr;
    std::size_t index = 0;

    bool Bound() const { return box != nullptr || list != nullptr || text != nullptr || enabled != nullptr; }
};

template <typename Model> struct BoundControl {
    ControlRow control;
    SettingBinding<Model> setting;
};

// A whole window, in the order its controls are made (the later on top).
template <typename Model> using WindowTable = std::vector<BoundControl<Model>>;

// The box or list state bound to `row` in `model`; nullptr where none is.
// A kit reads through the same binding that it writes through, so showing
// takes the model as const.
template <typename Model> const ChoiceBoxState* BoundBox(const BoundControl<Model>& row, const Model& model)
{
    return row.setting.box ? row.setting.box(const_cast<Model&>(model), row.setting.index) : nullptr;
}
template <typename Model> const MultiListState* BoundList(const BoundControl<Model>& row, const Model& model)
{
    return row.setting.list ? row.setting.list(const_cast<Model&>(model), row.setting.index) : nullptr;
}
template <typename Model> ChoiceBoxState* BoundBox(const BoundControl<Model>& row, Model& model)
{
    return row.setting.box ? row.setting.box(model, row.setting.index) : nullptr;
}
template <typename Model> MultiListState* BoundList(const BoundControl<Model>& row, Model& model)
{
    return row.setting.list ? row.setting.list(model, row.setting.index) : nullptr;
}

template <typename Model> const std::string* BoundText(const BoundControl<Model>& row, const Model& model)
{
    return row.setting.text ? row.setting.text(const_cast<Model&>(model), row.setting.index) : nullptr;
}
template <typename Model> const bool* BoundEnabled(const BoundControl<Model>& row, const Model& model)
{
    return row.setting.enabled ? row.setting.enabled(const_cast<Model&>(model), row.setting.index) : nullptr;
}

// The rows alone, as a kit builds from them.
template <typename Model> std::vector<ControlRow> Rows(const WindowTable<Model>& table)
{
    std::vector<ControlRow> rows;
    rows.reserve(table.size());
    for (const BoundControl<Model>& row : table)
        rows.push_back(row.control);
    return rows;
}

// The controls the Tab key visits, in its order, each with what a screen
// reader calls it.
inline std::vector<NamedControl> TabOrder(const std::vector<ControlRow>& rows)
{
    std::vector<const ControlRow*> stops;
    for (const ControlRow& row : rows)
        if (row.tab >= 0)
            stops.push_back(&row);
    std::stable_sort(stops.begin(), stops.end(),
                     [](const ControlRow* a, const ControlRow* b) { return a->tab < b->tab; });
    std::vector<NamedControl> order;
    order.reserve(stops.size());
    for (const ControlRow* row : stops)
        order.push_back({row->name, row->accessibleName});
    return order;
}

// A window's table as `make` makes it in the language in use: made once
// for each language, as its screen-reader names are in the player's
// language. A table once made stays as long as the program.
template <typename Model> const WindowTable<Model>& TableInLanguageInUse(WindowTable<Model> (*make)())
{
    static std::map<std::string, WindowTable<Model>, std::less<>> tables;
    auto found = tables.find(LanguageInUse());
    if (found == tables.end())
        found = tables.emplace(std::string(LanguageInUse()), make()).first;
    return found->second;
}

}  // namespace sh3
