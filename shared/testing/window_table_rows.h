// What a window must do with every row of its table that is bound to a
// setting (shared/core/window/window_table.h), checked through the window
// driver: it shows the setting, and a change made in the control reaches
// the setting. A tool's scenarios walk its table with these, so a row that
// a kit does not show or take fails on that front end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/core/window/window_table.h"
#include "shared/testing/window_driver.h"

namespace sh3::testing {

// The control of `row` shows what `model` holds for it: its entries and
// the chosen one (a box) or the selected ones (a list), its text, whether
// it is enabled.
template <typename Model>
void ExpectWindowShows(WindowDriver& w, const BoundControl<Model>& row, const Model& model)
{
    const std::string& name = row.control.name;
    if (const ChoiceBoxState* box = BoundBox(row, model)) {
        EXPECT_EQ(w.Entries(name), box->entries) << name;
        EXPECT_EQ(w.Selection(name), box->chosen) << name;
    } else if (const MultiListState* list = BoundList(row, model)) {
        EXPECT_EQ(w.Entries(name), list->entries) << name;
        std::vector<std::string> selected;
        for (std::size_t i = 0; i < list->entries.size() && i < list->selected.size(); ++i)
            if (list->selected[i])
                selected.push_back(list->entries[i]);
        EXPECT_EQ(w.SelectedEntries(name), selected) << name;
    } else if (const std::string* text = BoundText(row, model)) {
        EXPECT_EQ(w.Text(name), *text) << name;
    }
    if (const bool* enabled = BoundEnabled(row, model)) {
        EXPECT_EQ(w.Enabled(name), *enabled) << name;
    }
}

// Changes the setting of `row` through the window as a user does, and the
// same in `model`: a box moves one entry (down, or up from its last), a
// list's first entry is clicked.
template <typename Model>
void ChangeThroughWindow(WindowDriver& w, const BoundControl<Model>& row, Model& model)
{
    const std::string& name = row.control.name;
    if (ChoiceBoxState* box = BoundBox(row, model)) {
        ASSERT_GE(box->entries.size(), 2u) << name;
        const int last = static_cast<int>(box->entries.size()) - 1;
        const int next = box->chosen < last ? box->chosen + 1 : box->chosen - 1;
        w.Choose(name, next);
        box->Choose(next);
    } else if (MultiListState* list = BoundList(row, model)) {
        ASSERT_FALSE(list->entries.empty()) << name;
        w.ClickEntry(name, list->entries[0]);
        list->selected[0] = !list->selected[0];
    }
}

// The rows of `table` bound to a setting.
template <typename Model> std::vector<BoundControl<Model>> BoundRows(const WindowTable<Model>& table)
{
    std::vector<BoundControl<Model>> rows;
    for (const BoundControl<Model>& row : table)
        if (row.setting.Bound())
            rows.push_back(row);
    return rows;
}

}  // namespace sh3::testing
