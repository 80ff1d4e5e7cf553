// Checks, from the window's own pixels, that the control with the keyboard
// focus shows a clearly visible frame: the window grabbed before the
// control had the focus and after Tab gave it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shared/qt/focus_frame.h"

namespace sh3::testing {

// WCAG's contrast ratio of two colours, 1 to 21.
inline double ContrastRatio(QColor a, QColor b)
{
    auto luminance = [](QColor c) {
        auto channel = [](double v) {
            v /= 255;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// True when `control`'s edge in `focused` (a grab of `window`) is the focus
// frame's colour all round, and the frame stands out at least 3:1 from what
// the same place showed in `unfocused`: on every point of the edge either
// the bright outer line or the dark inner line does. Says where it fails.
inline ::testing::AssertionResult ShowsFocusFrame(QWidget* window, QWidget* control, const QImage& unfocused,
                                                  const QImage& focused)
{
    const QRect r(control->mapTo(window, QPoint(0, 0)), control->size());
    const std::string name = control->objectName().toStdString();
    int positions = 0, framed = 0, standingOut = 0;
    auto at = [](const QImage& image, QPoint p) { return QColor(image.pixel(p)); };
    auto check = [&](QPoint outer, QPoint inner) {
        ++positions;
        if (at(focused, outer) == kFocusFrameColour && at(focused, inner) == kFocusFrameEdgeColour)
            ++framed;
        if (ContrastRatio(kFocusFrameColour, at(unfocused, outer)) >= 3 ||
            ContrastRatio(kFocusFrameEdgeColour, at(unfocused, inner)) >= 3)
            ++standingOut;
    };
    const int in = kFocusFrameWidth;
    for (int x = r.left() + in; x <= r.right() - in; ++x) {
        check({x, r.top()}, {x, r.top() + in});
        check({x, r.bottom()}, {x, r.bottom() - in});
    }
    for (int y = r.top() + in; y <= r.bottom() - in; ++y) {
        check({r.left(), y}, {r.left() + in, y});
        check({r.right(), y}, {r.right() - in, y});
    }
    if (framed < positions)
        return ::testing::AssertionFailure()
            << name << ": focus frame on " << framed << " of " << positions << " edge pixels";
    if (standingOut < positions)
        return ::testing::AssertionFailure() << name << ": focus frame stands out 3:1 on " << standingOut
                                             << " of " << positions << " edge pixels";
    return ::testing::AssertionSuccess();
}

// Tabs once round `window` (shown and active), checking at each control
// Tab lands on that it shows the focus frame, against the window as it
// looked before any control showed one, and that the control it left
// shows none. Returns the names of the controls visited.
inline std::vector<std::string> TabRoundCheckingFocusFrames(QWidget* window)
{
    std::vector<std::string> visited;
    const QImage unfocused = window->grab().toImage();
    QWidget* first = nullptr;
    for (int step = 0; step < 200; ++step) {
        QWidget* leaving = QApplication::focusWidget();
        QTest::keyClick(leaving ? leaving : window, Qt::Key_Tab);
        QWidget* control = QApplication::focusWidget();
        if (!control || control == window || control == first)
            break;
        if (!first)
            first = control;
        const QImage focused = window->grab().toImage();
        if (leaving && leaving != control && window->isAncestorOf(leaving)) {
            const QPoint corner = leaving->mapTo(window, QPoint(0, 0));
            if (!QRect(control->mapTo(window, QPoint(0, 0)), control->size()).contains(corner)) {
                EXPECT_NE(QColor(focused.pixel(corner)), kFocusFrameColour)
                    << leaving->objectName().toStdString();
            }
        }
        EXPECT_TRUE(ShowsFocusFrame(window, control, unfocused, focused));
        visited.push_back(control->objectName().toStdString());
    }
    return visited;
}

}  // namespace sh3::testing
