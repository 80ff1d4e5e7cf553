// The Qt start-up benchmark's yardstick: a Qt window that shows one label
// and nothing else. The tools' start-up is measured against this one's, in
// the same run.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Silent Hunter III"));
    label.setWindowTitle(QStringLiteral("One label"));
    label.show();
    return QApplication::exec();
}
