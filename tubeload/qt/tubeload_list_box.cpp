#include "tubeload/qt/tubeload_list_box.h"

#include <QAbstractItemView>

#include "shared/qt/qt_colour.h"
#include "tubeload/core/tubeload_window_look.h"

namespace sh3::tubeload {

ListBox::ListBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setPalette(BoxPalette(palette(), layout::kListColour, layout::kListTextColour));
}

void ListBox::showPopup()
{
    if (!openListColoured_) {
        QAbstractItemView* entries = view();
        QPalette colours = BoxPalette(entries->palette(), layout::kListColour, layout::kListTextColour);
        colours.setColor(QPalette::Highlight, ToQColor(layout::kChosenEntryColour));
        entries->setPalette(colours);
        openListColoured_ = true;
    }
    QComboBox::showPopup();
}

}  // namespace sh3::tubeload
