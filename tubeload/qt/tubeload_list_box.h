// The window's drop-down lists, white entries on black, drawn by the
// desktop's style in the colours the window's look names.
#pragma once

#include "shared/qt/qt_controls.h"

namespace sh3::tubeload {

// A list that can only be chosen from, drawn with the faces it shares
// with the window's other lists. Its open list is built the first time it
// opens, and takes then the window's colours (the entry under the pointer
// in the chosen-entry colour) and the list's own font: most lists are
// never opened, and giving the open list either earlier would build it at
// once.
class ListBox : public SharedFaceBox {
public:
    explicit ListBox(QWidget* parent);

    void showPopup() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool openListBuilt_ = false;
    bool fontChangeHeld_ = false;
};

}  // namespace sh3::tubeload
