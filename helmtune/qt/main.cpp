// Helmtune: tweaks Silent Hunter III's time compression, map zoom and target
// identification settings in the game's own files.
#include <QApplication>
#include <QIcon>

#include "helmtune/core/helmtune_program.h"
#include "helmtune/qt/helmtune_qt_form1.h"
#include "shared/qt/qt_painting.h"
#include "shared/qt/qt_program_start.h"
#include "shared/qt/qt_toolkit.h"

int main(int argc, char* argv[])
{
    const sh3::ProgramInfo& info = sh3::helmtune::kProgramInfo;
    const std::vector<std::string> arguments = sh3::RawArguments(argc, argv);
    if (const auto status = sh3::AnswerWithoutWindow(arguments, info))
        return *status;
    const auto app = sh3::OpenDesktop(argc, argv, info);
    sh3::QtToolkit toolkit(arguments);
    sh3::ShowFailureReportsWith(toolkit);

    sh3::helmtune::Form1 form(toolkit);
    // Reads the game's files before the window appears; a missing game
    // folder or file ends the program with a message instead.
    form.Form_Load();
    if (!form.IsLoaded())
        return 1;
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(
        sh3::RawPicture(QStringLiteral(":/helmtune/helmtune-64.bgra"), QSize(64, 64), true))));
    toolkit.SetParentWindow(&form);
    form.show();
    return QApplication::exec();
}
