// The Qt toolkit's message boxes, as the player answers them, the command
// line as the player typed it, and a wait as the window shows it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "shared/core/language/message_catalogue.h"
#include "shared/qt/qt_own_translation.h"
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

// While a save waits, the window shows it (a busy cursor, the wait in its
// title) and takes no click; Esc gives the wait up, and its end puts the
// window back as it was.
TEST(QtToolkitTest, AWaitShowsInTheWindowAndEscGivesItUp)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Helmtune"));
    auto* save = new QPushButton(QStringLiteral("Save"), &window);
    int clicks = 0;
    QObject::connect(save, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    QtToolkit toolkit(QStringList{});
    toolkit.SetParentWindow(&window);

    EXPECT_TRUE(toolkit.KeepWaiting("waiting for main.cfg"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Helmtune - waiting for main.cfg"));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(toolkit.KeepWaiting("waiting for main.cfg"));
    EXPECT_EQ(clicks, 0);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(toolkit.KeepWaiting("waiting for main.cfg"));

    EXPECT_TRUE(toolkit.KeepWaiting(""));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Helmtune"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// The folder chooser is Qt's own dialog: in the player's language its
// words are Qt's translation of them, and English again after English.
TEST(QtToolkitTest, TheFolderChooserSpeaksThePlayersLanguage)
{
    const auto buttonsOfChooser = [] {
        QStringList captions;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer, &captions] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            timer->stop();
            timer->deleteLater();
            for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
                captions << button->text().remove(QLatin1Char('&'));
            dialog->reject();
        });
        timer->start(10);
        QtToolkit toolkit(QStringList{});
        EXPECT_EQ(toolkit.ChooseFolder("title", "/"), "");
        captions.sort();
        return captions;
    };
    ASSERT_TRUE(UseLanguage("de"));
    ASSERT_TRUE(UseQtOwnTranslation("de")) << "no translation of Qt's own texts (qt6-translations-l10n)";
    EXPECT_EQ(buttonsOfChooser(), (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Auswählen")}));
    UseLanguage("");
    EXPECT_FALSE(UseQtOwnTranslation(""));
    EXPECT_EQ(buttonsOfChooser(), (QStringList{QStringLiteral("Cancel"), QStringLiteral("Choose")}));
}

}  // namespace
}  // namespace sh3
