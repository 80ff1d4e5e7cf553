/*
 * Keeps a pool of caption and list pairs in step with the editor's grid. LayOut brings the pool to
 * the number of rows, then writes texts and places into it; ShowSelections afterwards moves just
 * the list positions. The torpedo names have to be set before the first LayOut, because MakeRow
 * copies them into a list as it creates it.
 */
#include "grid_widgets.h"

#include <QComboBox>
#include <QLabel>
#include <utility>

#include "layout.h"
#include "text_edge.h"
#include "twips_geometry.h"
#include "window_conventions.h"

using sh3::ToQt;

namespace sh3::tubeload {

GridWidgets::GridWidgets(QWidget* window, QFont captionFont, QFont listFont,
                         std::function<void(int, int)> chosen)
    : window_(window), captionFont_(std::move(captionFont)), listFont_(std::move(listFont)),
      chosen_(std::move(chosen))
{
}

GridWidgets::RowWidgets GridWidgets::MakeRow(int row)
{
    auto* caption = new QLabel(window_);
    caption->setObjectName(QStringLiteral("lblTube_%1").arg(row));
    caption->setFont(captionFont_);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* list = new QComboBox(window_);
    list->setObjectName(QStringLiteral("cboTube_%1").arg(row));
    list->setFont(listFont_);
    list->setEditable(false);
    list->addItems(names_);
    // Qt emits activated for a user's pick, not for setCurrentIndex, so ShowSelections does not
    // come back through chosen_ as a choice.
    QObject::connect(list, &QComboBox::activated, list,
                     [this, row](int position) { chosen_(row, position); });
    return {caption, list};
}

void GridWidgets::LayOut(const std::vector<GridRow>& rows)
{
    // Rows go from the end, so rows_[i] stays row i + 1, the number its list's name and handler
    // were given when made.
    while (rows_.size() > rows.size()) {
        delete rows_.back().caption;
        delete rows_.back().list;
        rows_.pop_back();
    }
    while (rows_.size() < rows.size())
        rows_.push_back(MakeRow(static_cast<int>(rows_.size()) + 1));

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GridRow& row = rows[i];
        RowWidgets& w = rows_[i];
        w.caption->setText(ToQt(row.caption));
        NameAfterCaption(w.caption, w.list);
        PlaceInTwips(w.caption, row.captionLeft, row.captionTop, layout::kGridCaptionWidth,
                     layout::kGridCaptionHeight);
        PlaceInTwips(w.list, row.listLeft, row.listTop, layout::kGridListWidth, layout::kGridListHeight);
        w.caption->show();
        w.list->show();
    }
}

void GridWidgets::ShowSelections(const std::vector<GridRow>& rows)
{
    for (std::size_t i = 0; i < rows.size() && i < rows_.size(); ++i)
        if (rows_[i].list->currentIndex() != rows[i].selection)
            rows_[i].list->setCurrentIndex(rows[i].selection);
}

}  // namespace sh3::tubeload
