// Test main of the composition tests: texts are rasterised with Qt's fonts, which need a
// QGuiApplication (offscreen, so no display is needed). The shipped content comes from the
// build tree unless LUMVIK_RESOURCES already points elsewhere.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "LumvikLib/GpuRenderingDevice.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("LUMVIK_RESOURCES"))
        qputenv("LUMVIK_RESOURCES", LUMVIK_TEST_RESOURCES);
    QGuiApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Texture uploads still queued when main returns would run on the render thread while the
    // process tears the GL driver down: let them finish first.
    lumvik::GpuRenderingDevice::shared().device.commandQueue().runSync([] {});
    return result;
}
