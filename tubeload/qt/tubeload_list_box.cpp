#include "tubeload/qt/tubeload_list_box.h"

#include <QAbstractItemView>
#include <QEvent>

#include "shared/qt/qt_painting.h"
#include "tubeload/core/tubeload_window_look.h"

namespace sh3::tubeload {

ListBox::ListBox(QWidget* parent) : SharedFaceBox(parent)
{
    setEditable(false);
    setPalette(BoxPalette(palette(), layout::kListColour, layout::kListTextColour));
}

void ListBox::showPopup()
{
    if (!openListBuilt_) {
        openListBuilt_ = true;
        if (fontChangeHeld_) {
            fontChangeHeld_ = false;
            QEvent fontChange(QEvent::FontChange);
            SharedFaceBox::changeEvent(&fontChange);
        }
        QAbstractItemView* entries = view();
        QPalette colours = BoxPalette(entries->palette(), layout::kListColour, layout::kListTextColour);
        colours.setColor(QPalette::Highlight, ToQColor(layout::kChosenEntryColour));
        entries->setPalette(colours);
    }
    SharedFaceBox::showPopup();
}

// A box passes a font of its own on to its open list, building the list
// to do so; until the list first opens, the change waits for it.
void ListBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange && !openListBuilt_) {
        fontChangeHeld_ = true;
        QWidget::changeEvent(event);
        return;
    }
    SharedFaceBox::changeEvent(event);
}

}  // namespace sh3::tubeload
