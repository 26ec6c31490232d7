#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

// The program ending while a preview build runs: the build ends before the application object
// goes, not after it.
TEST(PreviewBuildEnd, ABuildUnderWayEndsBeforeTheApplicationGoes) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QStringLiteral(PREVIEW_BUILD_END_CHILD), {});
    ASSERT_TRUE(child.waitForFinished(60000)) << child.errorString().toStdString();
    const QByteArray said = child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().data();
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(said.trimmed().toStdString(), "built while the application stood");
}
