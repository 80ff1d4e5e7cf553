#include "qt_toolkit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#include "text_edge.h"

namespace sh3 {

QtToolkit::QtToolkit(std::vector<std::string> arguments)
{
    for (const std::string& argument : arguments)
        arguments_.push_back(FromQt(QString::fromLocal8Bit(argument.c_str())));
}

QtToolkit::QtToolkit(QStringList arguments)
{
    for (const QString& argument : arguments)
        arguments_.push_back(FromQt(argument));
}

QtToolkit::QtToolkit() : QtToolkit(QApplication::arguments().mid(1))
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
    std::string line;
    for (std::size_t i = 0; i < arguments_.size(); ++i)
        line += (i == 0 ? "" : " ") + arguments_[i];
    return line;
}

std::vector<std::string> QtToolkit::Arguments()
{
    return arguments_;
}

std::string QtToolkit::ChooseFolder(const std::string& title)
{
    const QString folder = QFileDialog::getExistingDirectory(parent_, ToQt(title));
    return folder.isEmpty() ? std::string() : FromQt(QDir::toNativeSeparators(folder));
}

}  // namespace sh3
