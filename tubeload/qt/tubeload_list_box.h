// The window's drop-down lists, white entries on black, drawn by the
// desktop's style in the colours the window's look names.
#pragma once

#include <QComboBox>
#include <QPalette>

#include "shared/core/window/rgb_colour.h"

namespace sh3::tubeload {

// `palette` with a box's face (and what lies behind its frame) in `back`
// and its text in `text`.
QPalette BoxPalette(QPalette palette, RgbColour back, RgbColour text);

// A list that can only be chosen from. Its open list takes the window's
// colours, the entry under the pointer in the chosen-entry colour, the
// first time it opens: most lists are never opened, and asking for it
// earlier would build it at once.
class ListBox : public QComboBox {
public:
    explicit ListBox(QWidget* parent);

    void showPopup() override;

private:
    bool openListColoured_ = false;
};

}  // namespace sh3::tubeload
