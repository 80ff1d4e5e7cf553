/*
 * Answers the program's requests to its desktop through Qt: questions in message boxes, a folder
 * chooser, a beep, words on standard error, and the end of the process. The parent window, when
 * set, owns the boxes and the chooser, and its window shows the notes of a wait. A wait is the one
 * service that lasts over several calls: the first note starts it, further notes keep it going,
 * and an empty note ends it and puts title, cursor and input back. Command-line arguments are
 * turned into UTF-8 once, on construction, and handed out from that copy.
 */
#include "shared/qt/qt_toolkit.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "shared/qt/text_edge.h"
namespace sh3 {
namespace {

// A button's caption in the player's language.
QString Caption(std::string_view english)
{
    return CaptionToQt(english);
}

}  // namespace

QtToolkit::QtToolkit(std::vector<std::string> arguments)
{
    // Goes from the locale's encoding through QString to UTF-8, the form that toStdString gives.
    for (const std::string& argument : arguments)
        arguments_.push_back(QString::fromLocal8Bit(argument.c_str()).toStdString());
}

QtToolkit::QtToolkit(QStringList arguments)
{
    for (const QString& argument : arguments)
        arguments_.push_back(argument.toStdString());
}

// mid(1) drops the program's name. The list comes from the application object, so that must exist
// by now.
QtToolkit::QtToolkit() : QtToolkit(QApplication::arguments().mid(1))
{
}

MsgAnswer QtToolkit::ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                                 MsgButtons buttons)
{
    QMessageBox box(parent_);
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    box.setIcon(icon == MsgIcon::Stop              ? QMessageBox::Critical
                    : icon == MsgIcon::Question    ? QMessageBox::Question
                    : icon == MsgIcon::Information ? QMessageBox::Information
                                                   : QMessageBox::NoIcon);
    // Each button with the answer it gives; the first is the box's default
    // unless the set has Cancel, which is then the default (but in
    // OkDefaultCancel) and always the answer of closing the box.
    std::vector<std::pair<QAbstractButton*, MsgAnswer>> answers;
    // Keeps the button beside its answer, so that the click can be looked up by pointer once the
    // box has closed.
    auto add = [&](const QString& caption, QMessageBox::ButtonRole role, MsgAnswer answer) {
        answers.emplace_back(box.addButton(caption, role), answer);
        return answers.back().first;
    };
    // Stays null for Ok and OkDefaultCancel, which set their escape button themselves; the shared
    // step after the switch then leaves their choice alone.
    QAbstractButton* cancel = nullptr;
    switch (buttons) {
    case MsgButtons::Ok:
        box.setEscapeButton(add(Caption("OK"), QMessageBox::AcceptRole, MsgAnswer::Ok));
        break;
    case MsgButtons::OkCancel:
        add(Caption("OK"), QMessageBox::AcceptRole, MsgAnswer::Ok);
        cancel = add(Caption("Cancel"), QMessageBox::RejectRole, MsgAnswer::Cancel);
        break;
    case MsgButtons::OkDefaultCancel:
        box.setDefaultButton(
            qobject_cast<QPushButton*>(add(Caption("OK"), QMessageBox::AcceptRole, MsgAnswer::Ok)));
        box.setEscapeButton(add(Caption("Cancel"), QMessageBox::RejectRole, MsgAnswer::Cancel));
        break;
    case MsgButtons::SaveDiscardCancel:
        add(Caption("Save"), QMessageBox::AcceptRole, MsgAnswer::Save);
        add(Caption("Discard"), QMessageBox::DestructiveRole, MsgAnswer::Discard);
        cancel = add(Caption("Cancel"), QMessageBox::RejectRole, MsgAnswer::Cancel);
        break;
    case MsgButtons::OverwriteReloadCancel:
        add(Caption("Overwrite"), QMessageBox::AcceptRole, MsgAnswer::Overwrite);
        add(Caption("Reload"), QMessageBox::ResetRole, MsgAnswer::Reload);
        cancel = add(Caption("Cancel"), QMessageBox::RejectRole, MsgAnswer::Cancel);
        break;
    }
    if (cancel) {
        box.setDefaultButton(qobject_cast<QPushButton*>(cancel));
        box.setEscapeButton(cancel);
    }
    box.exec();
    for (const auto& [button, answer] : answers)
        if (box.clickedButton() == button)
            return answer;
    // Reached when the clicked button is none of those added: the answer is then the one that
    // changes least, Cancel, or Ok where the set has nothing else.
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

void QtToolkit::TellTerminal(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void QtToolkit::Beep()
{
    // Where the desktop has no sound for it, nothing happens.
    QApplication::beep();
}

void QtToolkit::EndProgram(int status)
{
    // Every write has been completed when it returned, so nothing is lost.
    std::fflush(nullptr);
    // Ends the process without running destructors or exit handlers. It does not promise to flush
    // the streams either, hence the flush just before.
    std::_Exit(status);
}

std::string QtToolkit::CommandLine()
{
    // Joined with single spaces and without quotes, so the arguments "a b" and "c" give "a b c",
    // the same as three separate ones. Arguments() keeps them apart.
    std::string line;
    for (std::size_t i = 0; i < arguments_.size(); ++i)
        line += (i == 0 ? "" : " ") + arguments_[i];
    return line;
}

std::vector<std::string> QtToolkit::Arguments()
{
    return arguments_;
}

namespace {

// Holds back the player's input while a wait lasts; Esc asks to give up.
class WaitFilter : public QObject {
public:
    // Set by Esc and not cleared here: it lasts as long as this wait, and the next wait starts
    // with a new filter.
    bool gaveUp = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                gaveUp = true;
            // True stops the event here, so Esc itself does not reach the window or a dialog
            // either.
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        // Without this the window could be closed in the middle of the work that is waited for.
        case QEvent::Close:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

struct QtToolkit::Waiting {
    WaitFilter filter;
    // Becomes null by itself if the window is destroyed during the wait, so the title is only
    // written to a window that still exists.
    QPointer<QWidget> window;
    QString title;
};

// An empty note with no wait running does nothing, so callers may end a wait without knowing
// whether one began. Returning false does not end the wait: cursor, title and filter stay until
// the empty note comes.
bool QtToolkit::KeepWaiting(const std::string& note)
{
    if (note.empty()) {
        if (waiting_) {
            qApp->removeEventFilter(&waiting_->filter);
            QApplication::restoreOverrideCursor();
            if (waiting_->window)
                waiting_->window->setWindowTitle(waiting_->title);
            waiting_.reset();
        }
        return true;
    }
    // Only the first note gets here. The override cursors form a stack, so one set here must match
    // the one restore at the end.
    if (!waiting_) {
        waiting_ = std::make_shared<Waiting>();
        waiting_->window = parent_ ? parent_->window() : QApplication::activeWindow();
        if (waiting_->window)
            waiting_->title = waiting_->window->windowTitle();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(&waiting_->filter);
    }
    // Built from the saved title each time, so notes replace each other: "Game" with the notes "1"
    // and then "2" shows "Game - 2", not "Game - 1 - 2".
    if (waiting_->window)
        waiting_->window->setWindowTitle(waiting_->title + QStringLiteral(" - ") +
                                         QString::fromStdString(note));
    // Handles waiting events for at most about 15 ms, then returns to the work. Esc is noticed
    // only here, so the caller has to call often enough.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 15);
    return !waiting_->filter.gaveUp;
}

std::string QtToolkit::ChooseFolder(const std::string& title, const std::string& startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(parent_, QString::fromStdString(title),
                                                             QString::fromStdString(startFolder));
    // An empty string means that the player chose no folder.
    return folder.isEmpty() ? std::string() : QDir::toNativeSeparators(folder).toStdString();
}

}  // namespace sh3
