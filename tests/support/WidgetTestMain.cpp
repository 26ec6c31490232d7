// Test main of the editor's and the share screen's widget tests: a QApplication on the offscreen
// platform, the shipped content of the build tree, and the GPU work drained before exit.

#include <gtest/gtest.h>

#include <QApplication>

#include "LumvikLib/GpuRenderingDevice.h"
#include "ScratchUserFolders.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("LUMVIK_RESOURCES"))
        qputenv("LUMVIK_RESOURCES", LUMVIK_TEST_RESOURCES);
    const lumvik::testing::ScratchUserFolders userFolders;
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    lumvik::GpuRenderingDevice::shared().device.commandQueue().runSync([] {});
    return result;
}
