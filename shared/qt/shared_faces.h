// Drop-down boxes drawn as Qt draws them, but with their colours in one
// palette object shared by every box of those colours. The desktop's style
// keeps each box face it draws (frame, field and arrow) for the palette
// object it was drawn with, and every control holds a palette object of
// its own: so alike boxes would each draw their face anew. Sharing the
// palette object, they draw it once.
#pragma once

#include <QComboBox>
#include <QPalette>

namespace sh3 {

// The one palette object of these colours, kept for the program's life.
const QPalette& SharedPalette(const QPalette& colours);

class SharedFaceBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sh3
