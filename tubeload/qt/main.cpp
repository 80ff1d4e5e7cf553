// Tubeload: edits the torpedo loadouts of Silent Hunter III's submarines.
#include <QApplication>

#include "shared/qt/qt_program_start.h"
#include "shared/qt/qt_toolkit.h"
#include "tubeload/core/tubeload_program.h"
#include "tubeload/qt/tubeload_qt_form1.h"

int main(int argc, char* argv[])
{
    const sh3::ProgramInfo& info = sh3::tubeload::kProgramInfo;
    const std::vector<std::string> arguments = sh3::RawArguments(argc, argv);
    // A status ends the program here, before OpenDesktop runs and without a window.
    if (const auto status = sh3::AnswerWithoutWindow(arguments, info))
        return *status;
    // Declared before the toolkit and the window, so that it is destroyed after both of them when
    // main returns.
    const auto app = sh3::OpenDesktop(argc, argv, info);
    sh3::QtToolkit toolkit(arguments);
    sh3::ShowFailureReportsWith(toolkit);

    sh3::tubeload::Form1 window(toolkit);
    if (!window.Form_Load())
        return 1;
    toolkit.SetParentWindow(&window);
    window.show();
    return QApplication::exec();
}
