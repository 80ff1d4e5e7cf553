/*
 * Draws a two-coloured ring over the focused control of one window, driven by an event filter on
 * the whole application. The filter keeps two pieces of state, the control last focused and
 * whether the keyboard is in use, and Place turns them into a frame that is shown or hidden. The
 * filter returns false for each event, so the controls still receive them all.
 */
#include "shared/qt/focus_frame.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

namespace sh3 {

FocusFrame::FocusFrame(QWidget* window) : QWidget(window), window_(window)
{
    setObjectName(QStringLiteral("focusFrame"));
    // The frame lies on top of the control, so clicks have to pass through it; NoFocus keeps it
    // from taking the focus it is there to show.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    qApp->installEventFilter(this);
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::KeyPress && type != QEvent::MouseButtonPress &&
        type != QEvent::Move && type != QEvent::Resize && type != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (widget == control_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Hide)) {
        Place();
        return false;
    }
    // isAncestorOf also wants both widgets in the same window, so the controls of a dialog opened
    // from this one are left out.
    if (widget != window_ && !window_->isAncestorOf(widget))
        return false;
    if (type == QEvent::FocusIn && widget != window_) {
        // Other reasons, such as the window becoming active again, leave keyboard_ as it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            keyboard_ = true;
        else if (reason == Qt::MouseFocusReason)
            keyboard_ = false;
        Follow(widget);
    } else if (type == QEvent::KeyPress) {
        keyboard_ = true;
        Place();
    } else if (type == QEvent::MouseButtonPress) {
        keyboard_ = false;
        Place();
    }
    return false;
}

void FocusFrame::Follow(QWidget* control)
{
    control_ = control;
    Place();
}

void FocusFrame::Place()
{
    if (!keyboard_ || !control_ || !control_->isVisible() || control_ == this) {
        hide();
        return;
    }
    // mapTo needs window_ to be an ancestor of the control, which the filter has checked before it
    // calls Follow.
    setGeometry(QRect(control_->mapTo(window_, QPoint(0, 0)), control_->size()));
    raise();
    show();
    update();
}

void FocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    auto ring = [&painter](QRect r, int width, const QColor& colour) {
        painter.fillRect(r.left(), r.top(), r.width(), width, colour);
        // QRect::bottom() is the last row inside: for a height of 30 from row 0 it is 29, so a
        // band 2 wide starts at 28 and fills rows 28 and 29.
        painter.fillRect(r.left(), r.bottom() - width + 1, r.width(), width, colour);
        painter.fillRect(r.left(), r.top(), width, r.height(), colour);
        painter.fillRect(r.right() - width + 1, r.top(), width, r.height(), colour);
    };
    ring(all, kFocusFrameWidth, kFocusFrameColour);
    const int in = kFocusFrameWidth;
    // In a control of 100 by 30 this ring runs round the 96 by 26 left inside the first; the
    // middle stays unpainted, so the control shows through.
    ring(all.adjusted(in, in, -in, -in), kFocusFrameEdgeWidth, kFocusFrameEdgeColour);
}

}  // namespace sh3
