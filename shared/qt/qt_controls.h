// Desktop conventions both windows follow: screen readers name each box
// after its caption, and Enter presses the window's default button.
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace sh3 {

// The caption's text without "&" and a trailing ":".
QString CaptionName(const QString& caption);

// `box` is announced by its caption's name; the caption becomes its buddy.
void NameAfterCaption(QLabel* caption, QWidget* box);

// Enter or Return in `window` presses `button` (when it is enabled), unless
// the focus is on another button, which Enter then presses.
void MakeDefaultButton(QWidget* window, QPushButton* button);

}  // namespace sh3
