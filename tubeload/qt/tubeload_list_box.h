// The window's drop-down lists, white entries on black, drawn by the
// desktop's style in the colours the window's look names.
#pragma once

#include <QComboBox>

namespace sh3::tubeload {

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
