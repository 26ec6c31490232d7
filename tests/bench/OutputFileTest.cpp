// What the commands that write a file do with an OUT that is not a plain new file: a pipe, or a
// link to one, is refused and left as it is (a rename would replace it with a plain file), a link
// to a file is followed and stays a link, and the file written is made as the user's other files
// are (the umask applies). Only scratch pipes stand in for devices: a build that got this wrong
// would replace the machine's own device.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchRun.h"

namespace lumvik::testing {
namespace {

mode_t modeOf(const QString& path) {
    struct stat facts {};
    return ::lstat(QFile::encodeName(path).constData(), &facts) == 0 ? facts.st_mode : 0;
}

TEST(OutputFileTest, PipesAreRefusedAndLinksFollowed) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString clip = folder.filePath("clip.mp4");
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-y", "-v", "error", "-f", "lavfi", "-i",
                                           "testsrc=size=64x48:rate=10:duration=0.5", "-c:v",
                                           "libx264", "-pix_fmt", "yuv420p", clip}),
              0);
    const QString list = folder.filePath("list.plist");
    const QString scratch = folder.filePath("scratch");
    ASSERT_EQ(runBench({"make-projects", list, "1", "1"}, scratch).exitCode, 0);

    const struct {
        const char* command;
        QStringList arguments;  // OUT is added last
    } commands[] = {
        {"make-projects", {"make-projects"}},
        {"roundtrip", {"roundtrip", list}},
        {"transcode", {"transcode", clip}},
    };
    const mode_t umask = ::umask(027);
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        const QString name = QString::fromLatin1(c.command);
        const auto run = [&](const QString& out) {
            QStringList arguments = c.arguments;
            arguments << out;
            if (name == "make-projects") arguments << "1" << "1";
            return runBench(arguments, scratch);
        };
        const QString pipe = folder.filePath(name + ".pipe");
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString toPipe = folder.filePath(name + ".to-pipe");
        ASSERT_TRUE(QFile::link(pipe, toPipe));
        for (const QString& out : {pipe, toPipe}) {
            const BenchRun refused = run(out);
            EXPECT_FALSE(refused.crashed);
            EXPECT_NE(refused.exitCode, 0) << refused.out.constData();
            EXPECT_TRUE(refused.err.contains("not a regular file")) << refused.err.constData();
        }
        EXPECT_TRUE(S_ISFIFO(modeOf(pipe)));
        EXPECT_TRUE(S_ISLNK(modeOf(toPipe)));

        const QString target = folder.filePath(name + ".target");
        writeBytes(target, "old");
        const QString link = folder.filePath(name + ".link");
        ASSERT_TRUE(QFile::link(target, link));
        const BenchRun followed = run(link);
        EXPECT_EQ(followed.exitCode, 0) << followed.err.constData();
        EXPECT_TRUE(S_ISLNK(modeOf(link)));
        EXPECT_NE(readBytes(target), "old");

        const QString made = folder.filePath(name + ".new");
        EXPECT_EQ(run(made).exitCode, 0);
        EXPECT_EQ(modeOf(made) & 0777, 0640u);
    }
    ::umask(umask);
}

}  // namespace
}  // namespace lumvik::testing
