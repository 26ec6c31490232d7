#include <gtest/gtest.h>

#include "ChildProcess.h"

// The program ending with GPU work queued: the work is done before the application object goes,
// and the process ends.
TEST(GpuEnd, WorkQueuedAtTheEndRunsBeforeTheApplicationGoes) {
    mediaclips::ChildProcess child;
    ASSERT_TRUE(child.start(QStringLiteral(GPU_END_CHILD), {}));
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_TRUE(child.exitedNormally()) << child.errors().data();
    EXPECT_EQ(child.exitCode(), 0);
    const std::string said = child.output().trimmed().toStdString();
    if (said == "no GPU") GTEST_SKIP() << "no GPU device";
    EXPECT_EQ(said, "ran while the application stood");
}
