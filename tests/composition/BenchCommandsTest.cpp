// lumvik-bench's export, export-template and frame commands, run as their own processes on a
// stored list made here (documents: a temporary folder; resources: the build's).

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <thread>

#include "ChildProcess.h"
#include "ExportTestSupport.h"
#include "lumvik/store/ProjectManager.h"

namespace {

using namespace lumvik;

// Drives the command-line binary as a child process and judges it by exit code, printed text and
// the files it leaves behind. The fixture stores a picture and a one-project list in a new folder,
// then bench() starts the binary with that folder in its environment and hands back a BenchRun.
// The expected codes are 0 for success, 1 for a command that was understood but failed, and 2 for
// wrong usage. Several tests loop over cases in one folder, so files from an earlier case are
// still there for the next.
struct BenchRun {
    int exitCode = -1;
    QString out, err;
};

class BenchCommands : public ::testing::Test {
  protected:
    // A fatal assertion here makes GoogleTest skip the test body, so no command runs on a
    // half-made folder.
    void SetUp() override {
        ASSERT_TRUE(documents_.isValid());
        // 64 by 36 has the canvas's own 16:9 shape.
        QImage picture(64, 36, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(documents_.filePath("red.png")));
        // One project: a red photo for one second on a 16:9 canvas.
        ProjectManager list;
        list.projects.append(Project::initWithDictionary(
            {{"ratioIndex", "2"},
             {"bgArray", QVariantList{QVariantMap{
                             {"mediaType", "bg"},
                             {"duration", "1"},
                             {"contents", QVariantList{QVariantMap{{"contentType", "photo"},
                                                                   {"fileName", "red.png"}}}}}}}}));
        ASSERT_TRUE(list.saveTo(path("projects")));
    }

    QString path(const QString& name) const { return documents_.filePath(name); }

    // Runs lumvik-bench; with fileSizeLimit, as on a disk with that many bytes left for a file.
    BenchRun bench(const QStringList& arguments,
                   std::optional<rlim_t> fileSizeLimit = std::nullopt) const {
        mediaclips::ChildProcess process;
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a void
        // function. After a failed start the code therefore still runs on to the return below.
        EXPECT_TRUE(
            process.start(LUMVIK_BENCH_BINARY, arguments, {benchEnvironment(), fileSizeLimit}));
        EXPECT_TRUE(process.waitForFinished(120000));
        // A process ended by a signal fails here, whatever exit code the caller goes on to
        // compare.
        EXPECT_TRUE(process.exitedNormally());
        return {process.exitCode(), QString::fromUtf8(process.output()),
                QString::fromUtf8(process.errors())};
    }

    // The stored list names its media without a folder, so the documents entry has to point at the
    // fixture's folder. The offscreen platform lets Qt start without a display.
    QMap<QString, QString> benchEnvironment() const {
        return {{"LUMVIK_DOCUMENTS", documents_.path()},
                {"LUMVIK_RESOURCES", LUMVIK_TEST_RESOURCES},
                {"QT_QPA_PLATFORM", "offscreen"}};
    }

    // Removed with its contents when the fixture is destroyed. Each test gets its own fixture, so
    // no test sees another's files.
    QTemporaryDir documents_;
};

TEST_F(BenchCommands, ExportPrintsItsFiguresAndWritesTheMovie) {
    // Straight through the export session, and through the editor's exporter as from its window.
    for (const QString way : {"--silent", "--editor"}) {
        SCOPED_TRACE(way.toStdString());
        // Without this, the movie from the first way could satisfy the size check for the second.
        QFile::remove(path("out.mov"));
        const BenchRun run =
            bench({"export", path("projects"), "0", path("out.mov"), "--long-side", "64", way});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // One second of photo gives 30 frames. The line break in the pattern keeps a count such as
        // 300 from matching.
        EXPECT_TRUE(run.out.contains("frames: 30\n")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("seconds: "));
        EXPECT_TRUE(run.out.contains("fps: "));
        EXPECT_TRUE(run.out.endsWith("status: completed\n"));
        EXPECT_GT(QFileInfo(path("out.mov")).size(), 0);
    }
}

TEST_F(BenchCommands, FailuresSayWhyAndLeaveNoMovie) {
    struct Case {
        QStringList arguments;
        int exitCode;
        QString says;
    };
    // The list holds one project, so index 0 exists and index 1 is the first past its end. Bad
    // numbers, missing arguments and clashing options expect 2, while well-formed requests for
    // something absent expect 1.
    const QList<Case> cases = {
        {{"export", path("projects"), "1", path("out.mov")}, 1, "status: failed: "},
        {{"export", path("projects"), "1", path("out.mov"), "--editor"}, 1, "status: failed: "},
        {{"export", path("projects"), "0", path("out.mov"), "--editor", "--silent"}, 2, "usage: "},
        {{"export", path("missing"), "0", path("out.mov")}, 1, "status: failed: "},
        {{"export-template", "no such category", "0", path("out.mov")}, 1, "status: failed: "},
        {{"export", path("projects"), "0"}, 2, "usage: "},
        {{"export", path("projects"), "0", path("out.mov"), "--long-side", "x"}, 2, "usage: "},
        {{"frame", path("projects"), "0", "-1", path("out.png")}, 2, "usage: "},
        {{"editor-redraw", "0"}, 2, "usage: "},
        {{"editor-redraw", "0", "0", "--repeat", "0"}, 2, "usage: "},
        {{"editor-redraw", "no such category", "0"}, 1, "no such category"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const BenchRun run = bench(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Both streams are searched, so a case does not fix which one carries the message.
        EXPECT_TRUE((run.out + run.err).contains(c.says)) << (run.out + run.err).toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("out.mov")));
        EXPECT_FALSE(QFileInfo::exists(path("out.png")));
    }
}

TEST_F(BenchCommands, FrameSavesOneCompositedPicture) {
    const BenchRun run =
        bench({"frame", path("projects"), "0", "0.5", path("frame.png"), "--long-side", "64"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage frame(path("frame.png"));
    ASSERT_FALSE(frame.isNull());
    // A long side of 64 on a 16:9 canvas gives a height of 64 * 9 / 16 = 36.
    EXPECT_EQ(frame.size(), QSize(64, 36));
    const QColor middle = frame.pixelColor(32, 18);
    // Bounds instead of exactly 255 and 0 leave room for small colour shifts in compositing.
    EXPECT_GT(middle.red(), 230);
    EXPECT_LT(middle.green(), 30);
}

// A pipe named as a photo, a video or music: no command waits on it; each fails and names it.
TEST_F(BenchCommands, APipeTheProjectNamesFailsTheFrameByName) {
    const struct {
        const char* kind;
        QString file;
    } cases[] = {{"photo", "pipe.jpg"}, {"video", "pipe.mp4"}, {"music", "pipe.m4a"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Opening a pipe for reading normally blocks until a writer appears, and none ever does
        // here. Each case has its own file name because mkfifo fails on a name that exists.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(c.file)).constData(), 0600), 0);
        // The music case keeps the good picture, leaving the pipe as the one bad file in the
        // project. It also runs export instead of frame.
        const bool music = QLatin1String(c.kind) == QLatin1String("music");
        const QVariantMap content{{"contentType", music ? "photo" : c.kind},
                                  {"fileName", music ? "red.png" : c.file}};
        QVariantMap stored{
            {"ratioIndex", "2"},
            {"bgArray",
             QVariantList{QVariantMap{
                 {"mediaType", "bg"}, {"duration", "1"}, {"contents", QVariantList{content}}}}}};
        if (music)
            stored.insert("musicArray", QVariantList{QVariantMap{{"mediaType", "music"},
                                                                 {"atTime", "0"},
                                                                 {"duration", "1"},
                                                                 {"contentFile", c.file},
                                                                 {"trimStart", "0"},
                                                                 {"assetDuration", "1"}}});
        ProjectManager list;
        list.projects.append(Project::initWithDictionary(stored));
        ASSERT_TRUE(list.saveTo(path("piped")));
        const QStringList command =
            music ? QStringList{"export", path("piped"), "0", path("out.mov"), "--long-side", "64"}
                  : QStringList{"frame",         path("piped"), "0", "0.5",
                                path("out.png"), "--long-side", "64"};
        const BenchRun run = bench(command);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.contains("status: failed: ")) << (run.out + run.err).toStdString();
        // For the photo case this looks for "pipe.jpg" in quotes, followed by a space and an
        // opening bracket.
        EXPECT_TRUE(run.out.contains(QString("\"%1\" (").arg(c.file))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("it is not a regular file")) << run.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("out.png")));
        EXPECT_FALSE(QFileInfo::exists(path("out.mov")));
    }
}

// A missing or unreadable file gives empty bytes, which cannot equal the non-empty text the tests
// compare with.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces any earlier content. The file closes on return, so the bytes are written out before a
// child process starts.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST_F(BenchCommands, AFullDiskFailsWithItsReasonAndKeepsTheOldFile) {
    const struct {
        const char* command;
        QStringList arguments;
        QString out;
    } cases[] = {
        {"export",
         {"export", path("projects"), "0", path("old.mov"), "--long-side", "64"},
         "old.mov"},
        {"frame",
         {"frame", path("projects"), "0", "0.5", path("old.png"), "--long-side", "64"},
         "old.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Written by the test process, which the size limit given to the child does not affect.
        writeBytes(path(c.out), "the user's earlier file");
        // Not ended by the file-size signal (bench() checks a normal exit): the write fails.
        const BenchRun run = bench(c.arguments, 64);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.contains("status: failed: ")) << (run.out + run.err).toStdString();
        EXPECT_EQ(bytesOf(path(c.out)), "the user's earlier file");
        // A name with a leading dot marks an unfinished output, so none may remain after the
        // failure.
        for (const QString& name : exporttest::filesIn(documents_.path()))
            EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
    }
}

TEST_F(BenchCommands, AnExportKilledMidwayLeavesNothingOnceTheToolStartsAgain) {
    // Long enough to be caught midway.
    ProjectManager list;
    // At the 30 frames a second seen above, 60 seconds makes about 1800 frames.
    list.projects.append(Project::initWithDictionary(
        {{"ratioIndex", "2"},
         {"bgArray", QVariantList{QVariantMap{
                         {"mediaType", "bg"},
                         {"duration", "60"},
                         {"contents", QVariantList{QVariantMap{{"contentType", "photo"},
                                                               {"fileName", "red.png"}}}}}}}}));
    ASSERT_TRUE(list.saveTo(path("long")));
    writeBytes(path("movie.mov"), "the user's earlier movie");

    // Started directly because bench() waits for the end and expects a normal exit.
    mediaclips::ChildProcess process;
    ASSERT_TRUE(process.start(
        LUMVIK_BENCH_BINARY, {"export", path("long"), "0", path("movie.mov"), "--long-side", "320"},
        {benchEnvironment(), std::nullopt}));
    // Lists the folder afresh on each call, so it can be polled while the child works.
    const auto temporaries = [&] {
        QStringList found;
        for (const QString& name : exporttest::filesIn(documents_.path()))
            if (name.startsWith('.')) found.append(name);
        return found;
    };
    // Sleeps for at most 600 * 50 ms = 30 seconds in all, and stops as soon as a temporary file
    // shows up.
    for (int i = 0; i < 600 && temporaries().isEmpty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const QStringList before = temporaries();
    // Killing before a temporary exists would prove nothing about cleaning up.
    ASSERT_FALSE(before.isEmpty());
    process.kill();
    // Fails if the export finished on its own first, which would mean it was not caught midway.
    EXPECT_FALSE(process.exitedNormally());
    // The leftover has to be there now, or finding none later would not show that the next start
    // removed it.
    EXPECT_FALSE(temporaries().isEmpty()) << "before the kill: " << before.join(' ').toStdString()
                                          << "\n" << process.errors().toStdString();
    EXPECT_EQ(bytesOf(path("movie.mov")), "the user's earlier movie");

    // The next start clears what the killed run left.
    bench({"catalogue"});
    // The catalogue command names neither the project nor the movie, so the clearing does not
    // depend on repeating the export.
    EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(' ').toStdString();
    EXPECT_EQ(bytesOf(path("movie.mov")), "the user's earlier movie");
}

}  // namespace
