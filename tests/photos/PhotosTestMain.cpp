// Test main of the photo library and picker tests: pictures are drawn and decoded with QtGui
// (offscreen), and deliveries reach the GUI thread through its event loop.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Dates are grouped and formatted in the current locale and time zone: fix both.
    qputenv("TZ", "UTC");
    qputenv("LC_ALL", "C");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);  // never the user's own folders
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
