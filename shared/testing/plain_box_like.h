// A plain Qt drop-down box like a window's own: its size and place, its
// colours, font, entries and chosen entry, shown beside it in the window.
// What a box of the window draws is held to what Qt draws for this one.
#pragma once

#include <QComboBox>
#include <memory>

namespace sh3::testing {

inline std::unique_ptr<QComboBox> PlainBoxLike(const QComboBox* box, QWidget* window)
{
    auto plain = std::make_unique<QComboBox>(window);
    plain->setPalette(box->palette());
    plain->setFont(box->font());
    for (int i = 0; i < box->count(); ++i)
        plain->addItem(box->itemText(i));
    plain->setCurrentIndex(box->currentIndex());
    plain->setGeometry(box->geometry());
    plain->show();
    return plain;
}

}  // namespace sh3::testing
