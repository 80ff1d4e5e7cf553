// Tubeload: edits the torpedo loadouts of Silent Hunter III's submarines.
#include <QApplication>

#include "form1.h"
#include "qt_toolkit.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    sh3::QtToolkit toolkit;
    sh3::ShowFailureReportsWith(toolkit);

    sh3::tubeload::Form1 window(toolkit);
    if (!window.Form_Load())
        return 1;
    toolkit.SetParentWindow(&window);
    window.show();
    return QApplication::exec();
}
