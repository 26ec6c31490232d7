// Test main of the tests whose code answers through the event loop: a QCoreApplication is made
// here, and the tests wait with QTest::qWaitFor.

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
