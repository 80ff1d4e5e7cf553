// Shows which control of a window has the keyboard focus: a frame over the
// control's edge, bright outside and dark inside, so that it stands out on
// dark and on light controls alike. It appears once the keyboard is used
// (Tab, a shortcut, any key in the control) and goes when the mouse is
// pressed, as focus marks do on the desktops. One frame serves the whole
// window: the controls themselves keep their look and cost nothing more.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace sh3 {

// The frame's colours and widths, in window pixels.
inline const QColor kFocusFrameColour(255, 191, 0);
inline const QColor kFocusFrameEdgeColour(0, 0, 0);
inline constexpr int kFocusFrameWidth = 2;
inline constexpr int kFocusFrameEdgeWidth = 1;

class FocusFrame : public QWidget {
public:
    // Follows the focus among `window`'s controls; owned by it.
    explicit FocusFrame(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(QWidget* control);
    void Place();

    QWidget* window_;
    QPointer<QWidget> control_;
    bool keyboard_ = false;
};

}  // namespace sh3
