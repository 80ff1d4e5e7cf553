// Runs the tests; the window tests need a QApplication. The windows are
// never put on a screen: without a platform named, offscreen.
#include <gtest/gtest.h>

#ifdef TUBELOAD_WITH_WINDOW
#include <QApplication>
#endif

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef TUBELOAD_WITH_WINDOW
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
