// The widgets of the loadout grid: one caption (lblTube_<r>) and one torpedo
// list (cboTube_<r>) per grid row r, counted from 1. Rows are reused from
// one build to the next; rows that a build no longer needs are deleted.
#pragma once

#include <QFont>
#include <QStringList>
#include <functional>
#include <vector>

#include "loadout_editor.h"

class QComboBox;
class QLabel;
class QWidget;

namespace sh3::tubeload {

class GridWidgets {
public:
    // `chosen(row, position)` runs when the user picks an entry in a row's list.
    GridWidgets(QWidget* window, QFont captionFont, QFont listFont, std::function<void(int, int)> chosen);

    // The torpedo names every list offers; set once, before the first build.
    void SetTorpedoNames(const QStringList& names) { names_ = names; }

    // Places one widget pair per row of the editor's grid (captions, places).
    void LayOut(const std::vector<GridRow>& rows);
    // Shows each row's selection (blank for none).
    void ShowSelections(const std::vector<GridRow>& rows);

    int RowCount() const { return static_cast<int>(rows_.size()); }

private:
    struct RowWidgets {
        QLabel* caption;
        QComboBox* list;
    };
    RowWidgets MakeRow(int row);

    QWidget* window_;
    QFont captionFont_;
    QFont listFont_;
    std::function<void(int, int)> chosen_;
    QStringList names_;
    std::vector<RowWidgets> rows_;
    int listHeight_ = 0;
};

}  // namespace sh3::tubeload
