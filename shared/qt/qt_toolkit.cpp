#include "qt_toolkit.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#include "text_edge.h"

namespace sh3 {

QtToolkit::QtToolkit(QStringList arguments) : arguments_(std::move(arguments))
{
}

QtToolkit::QtToolkit() : arguments_(QApplication::arguments().mid(1))
{
}

MsgAnswer QtToolkit::ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                                 MsgButtons buttons)
{
    QMessageBox box(parent_);
    box.setWindowTitle(ToQt(title));
    box.setText(ToQt(text));
    box.setIcon(icon == MsgIcon::Stop           ? QMessageBox::Critical
                    : icon == MsgIcon::Question ? QMessageBox::Question
                                                : QMessageBox::NoIcon);
    if (buttons == MsgButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    const int answer = box.exec();
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    return answer == QMessageBox::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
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
    std::_Exit(status);
}

std::string QtToolkit::CommandLine()
{
    return FromQt(arguments_.join(QLatin1Char(' ')));
}

}  // namespace sh3
