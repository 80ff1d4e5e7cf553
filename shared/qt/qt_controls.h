// What the Qt windows make their controls with: the desktop conventions
// both follow (screen readers name each box after its caption, Enter
// presses the window's default button), drop-down lists announced by their
// names and drawn with shared faces, and placing widgets in twips.
#pragma once

#include <QComboBox>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

#include "shared/core/window/control_layout.h"
#include "shared/core/window/twips.h"

class QLabel;
class QPushButton;

namespace sh3 {

// The caption's text without "&" and a trailing ":".
QString CaptionName(const QString& caption);

// `box` is announced by its caption's name; the caption becomes its buddy.
void NameAfterCaption(QLabel* caption, QWidget* box);

// Enter or Return in `window` presses `button` (when it is enabled), unless
// the focus is on another button, which Enter then presses.
void MakeDefaultButton(QWidget* window, QPushButton* button);

// Drop-down lists announced by their accessible name. Qt's own object for a
// drop-down list gives its chosen entry as its name on Linux (AT-SPI), so
// a screen reader says "Type IIA" or "20" without saying which list it is;
// with this, a list that has an accessible name is announced by it, its
// chosen entry as its value, as its text (announced when it changes) and
// as the chosen child of a list of its entries. That list is read from
// the box's entries: the list the box opens is still built only when it
// first opens.
// Makes every QComboBox of the program that has an accessible name
// announce it. Once is enough; later calls do nothing.
void AnnounceChoiceBoxesByName();

// Drop-down boxes drawn as Qt draws them, but with their colours in one
// palette object shared by every box of those colours. The desktop's style
// keeps each box face it draws (frame, field and arrow) for the palette
// object it was drawn with, and every control holds a palette object of
// its own: so alike boxes would each draw their face anew. Sharing the
// palette object, they draw it once.
// The one palette object of these colours, kept for the program's life.
const QPalette& SharedPalette(const QPalette& colours);

class SharedFaceBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Placing Qt widgets by twips.
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

inline QRect TwipsRect(const TwipsBounds& bounds)
{
    return TwipsRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

inline void PlaceInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
}

inline void PlaceInTwips(QWidget* widget, const TwipsBounds& bounds)
{
    widget->setGeometry(TwipsRect(bounds));
}

}  // namespace sh3
