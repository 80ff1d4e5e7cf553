// The Qt toolkit's message boxes, as the player answers them, and the
// command line as the player typed it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shared/qt/qt_program_start.h"
#include "shared/qt/qt_toolkit.h"

namespace sh3 {
namespace {

struct BoxCase {
    MsgButtons buttons;
    const char* press;  // a button's caption, kEnter; nullptr: close the box with Escape
    MsgAnswer answer;
};
constexpr const char* kEnter = "<Enter>";

// Presses the button (or Escape) in the box once it is shown; returns the
// captions of its buttons and its default button's caption.
void AnswerWhenShown(const char* press, QStringList& captions, QString& defaultCaption)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [=, &captions, &defaultCaption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        for (QAbstractButton* button : box->buttons())
            captions << button->text();
        defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (press == nullptr || press == kEnter) {
            QTest::keyClick(box, press == nullptr ? Qt::Key_Escape : Qt::Key_Return);
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QLatin1String(press))
                button->click();
    });
    timer->start(10);
}

TEST(QtToolkitTest, EachButtonGivesItsAnswerAndClosingCancels)
{
    const BoxCase cases[] = {
        {MsgButtons::Ok, "OK", MsgAnswer::Ok},
        {MsgButtons::Ok, nullptr, MsgAnswer::Ok},
        {MsgButtons::OkCancel, "OK", MsgAnswer::Ok},
        {MsgButtons::OkCancel, "Cancel", MsgAnswer::Cancel},
        {MsgButtons::OkCancel, nullptr, MsgAnswer::Cancel},
        {MsgButtons::OkCancel, kEnter, MsgAnswer::Cancel},
        {MsgButtons::OkDefaultCancel, kEnter, MsgAnswer::Ok},
        {MsgButtons::OkDefaultCancel, "OK", MsgAnswer::Ok},
        {MsgButtons::OkDefaultCancel, "Cancel", MsgAnswer::Cancel},
        {MsgButtons::OkDefaultCancel, nullptr, MsgAnswer::Cancel},
        {MsgButtons::SaveDiscardCancel, "Save", MsgAnswer::Save},
        {MsgButtons::SaveDiscardCancel, "Discard", MsgAnswer::Discard},
        {MsgButtons::SaveDiscardCancel, "Cancel", MsgAnswer::Cancel},
        {MsgButtons::SaveDiscardCancel, nullptr, MsgAnswer::Cancel},
        {MsgButtons::OverwriteReloadCancel, "Overwrite", MsgAnswer::Overwrite},
        {MsgButtons::OverwriteReloadCancel, "Reload", MsgAnswer::Reload},
        {MsgButtons::OverwriteReloadCancel, "Cancel", MsgAnswer::Cancel},
        {MsgButtons::OverwriteReloadCancel, nullptr, MsgAnswer::Cancel},
    };
    QtToolkit toolkit(QStringList{});
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.press ? c.press : "Escape");
        SCOPED_TRACE(static_cast<int>(c.buttons));
        QStringList captions;
        QString defaultCaption;
        AnswerWhenShown(c.press, captions, defaultCaption);
        EXPECT_EQ(toolkit.ShowMessage("text", "title", MsgIcon::Question, c.buttons), c.answer);
        if (c.buttons == MsgButtons::OkDefaultCancel) {
            EXPECT_EQ(defaultCaption, QStringLiteral("OK"));
        } else if (captions.contains(QStringLiteral("Cancel"))) {
            EXPECT_EQ(defaultCaption, QStringLiteral("Cancel"));
        }
    }
}

TEST(QtToolkitTest, CommandLineAsTyped)
{
    char program[] = "tubeload";
    char style[] = "-style";
    char fusion[] = "Fusion";
    char word[] = "Quiver";
    char* argv[] = {program, style, fusion, word, nullptr};
    QtToolkit toolkit(RawArguments(4, argv));
    EXPECT_EQ(toolkit.CommandLine(), "-style Fusion Quiver");
}

}  // namespace
}  // namespace sh3
