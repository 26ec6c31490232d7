// The thumbnails a window's close leaves to be made after the window has gone: made and written
// in place, given up at the program's end with nothing half-written, and made again by the next
// start; once with a movie maker that waits to be cancelled, once with the real export.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <atomic>
#include <chrono>
#include <thread>

#include "ProjectExportFixture.h"
#include "WaitCeiling.h"
#include "lumvik/editor/DeferredThumbnails.h"

namespace {

using namespace exporttest;
using namespace std::chrono_literals;

// A movie maker that ends when the test lets it (ok, a green frame) or when it is cancelled.
struct HeldMovies {
    std::atomic<bool> release{false};
    std::atomic<int> started{0};
    std::vector<ExportRequest> requests;
    DeferredThumbnails::MakeMovie maker() {
        return [this](const ExportRequest& request, ExportSessionJob& job) {
            requests.push_back(request);
            ++started;
            ExportResult result;
            while (!release && !job.cancelled()) std::this_thread::sleep_for(2ms);
            if (job.cancelled()) return result;
            result.ok = true;
            result.thumbnail = QImage(20, 10, QImage::Format_RGB32);
            result.thumbnail.fill(Qt::green);
            return result;
        };
    }
};

class DeferredThumbnailsTest : public ProjectExport {
  protected:
    QByteArray bytesOf(const QString& name) const {
        QFile file(document(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A saved project with a photo background of 5 s and a thumbnail picture named name.
    ProjectPtr savedProject(const QString& name) {
        ProjectPtr made = project(kSquare, {layer("bg", 0, 5, {photo(picture("bg.png", Qt::blue,
                                                                                 64, 64))})});
        made->thumbImage = name;
        return made;
    }
    static ProjectPtr scratchOf(const ProjectPtr& project) {
        return thumbnailScratch(project->toDictionary());
    }
    static bool waitFor(const std::function<bool()>& met, int quietMs = 5000) {
        return lumvik::test::waitFor(met, quietMs);
    }
    static std::chrono::milliseconds ceiling(int quietMs) {
        return std::chrono::milliseconds(lumvik::test::ceilingMs(quietMs));
    }
};

TEST_F(DeferredThumbnailsTest, TheScratchIsTheFirstBackgroundForTwoSecondsWithTheOtherLayers) {
    const ProjectPtr saved = project(
        kSquare,
        {layer("bg", 0, 5, {photo(picture("a.png", Qt::red, 8, 8))}),
         layer("bg", 5, 3, {photo(picture("b.png", Qt::blue, 8, 8))})},
        {layer("overlay", 0, 4, {photo("a.png")}, {}, {{"layerIndex", "0"}})});
    const ProjectPtr scratch = scratchOf(saved);
    ASSERT_TRUE(scratch);
    ASSERT_EQ(scratch->bgArray.size(), 1);
    EXPECT_EQ(scratch->bgArray.first()->duration, 2.0);
    EXPECT_EQ(scratch->overlayArray.size(), saved->overlayArray.size());
    EXPECT_EQ(saved->bgArray.size(), 2) << "the project itself is not touched";
    EXPECT_FALSE(thumbnailScratch(Project::init()->toDictionary())) << "no background, no movie";
}

// Made: the picture replaces the stored one and its name is pending no more. Given up at the
// end: the stored picture stays whole, the name stays pending, and the next start makes it.
TEST_F(DeferredThumbnailsTest, AGivenUpThumbnailKeepsTheStoredPictureAndIsMadeByTheNextStart) {
    const QString name = "thumb_2026-01-02-03-04-05.000.png";
    picture(name, Qt::red, 30, 30);
    const QByteArray stored = bytesOf(name);
    const ProjectPtr saved = savedProject(name);
    {
        HeldMovies movies;
        DeferredThumbnails thumbnails(movies.maker());
        thumbnails.make(scratchOf(saved), name);
        EXPECT_EQ(DeferredThumbnails::pending(), QStringList{name}) << "noted before the movie";
        ASSERT_TRUE(waitFor([&] { return movies.started == 1; }));
        EXPECT_EQ(movies.requests.front().outPath, document("thumb.mov"));
        EXPECT_EQ(movies.requests.front().longSide, kThumbnailSide);
        EXPECT_EQ(movies.requests.front().thumbSide, kThumbnailSide);
        EXPECT_FALSE(thumbnails.finish(0ms)) << "the movie is given up";
        thumbnails.make(scratchOf(saved), name);
        EXPECT_EQ(movies.started, 1) << "nothing is made after the end";
    }
    EXPECT_EQ(bytesOf(name), stored);
    EXPECT_EQ(DeferredThumbnails::pending(), QStringList{name});

    // The next start: a name no project has is dropped; the project's thumbnail is made.
    {
        QFile file(document("thumbs.pending"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("thumb_gone.png\n../outside.png\n");
    }
    HeldMovies movies;
    movies.release = true;
    DeferredThumbnails next(movies.maker());
    next.remakePending({Project::init(), saved});
    EXPECT_TRUE(next.finish(ceiling(5000)));
    EXPECT_EQ(movies.started, 1);
    const QImage made(document(name));
    EXPECT_EQ(made.size(), QSize(20, 10));
    EXPECT_EQ(made.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_TRUE(DeferredThumbnails::pending().isEmpty());
    EXPECT_FALSE(QFile::exists(document("thumbs.pending")));
}

// A newer save of the same project supersedes what is being made: the older result is never
// written over the newer picture.
TEST_F(DeferredThumbnailsTest, ADroppedThumbnailIsNotWrittenOverTheEditorsNewerOne) {
    const QString name = "thumb_2026-01-02-03-04-06.000.png";
    const ProjectPtr saved = savedProject(name);
    HeldMovies movies;
    DeferredThumbnails thumbnails(movies.maker());
    thumbnails.make(scratchOf(saved), name);
    ASSERT_TRUE(waitFor([&] { return movies.started == 1; }));
    thumbnails.drop(name);
    picture(name, Qt::red, 30, 30);  // the editor's own, newer picture
    const QByteArray newer = bytesOf(name);
    movies.release = true;
    EXPECT_TRUE(thumbnails.finish(ceiling(5000)));
    EXPECT_EQ(bytesOf(name), newer);
}

// With the real export: a movie made gives a picture; one given up at once leaves no temporary
// file and no picture.
TEST_F(DeferredThumbnailsTest, TheRealMovieIsMadeOrGivenUpWithoutLeavingItsTemporaryFile) {
    const QString name = "thumb_2026-01-02-03-04-07.000.png";
    const ProjectPtr saved = savedProject(name);
    {
        DeferredThumbnails thumbnails;
        thumbnails.make(scratchOf(saved), name);
        EXPECT_TRUE(thumbnails.finish(ceiling(20000)));
    }
    QImageReader reader(document(name));
    const QSize size = reader.size();
    EXPECT_TRUE(size.isValid() && size.width() <= 500 && size.height() <= 500)
        << size.width() << "x" << size.height();
    EXPECT_TRUE(DeferredThumbnails::pending().isEmpty());

    // Given up mid-way: the movie is made two minutes long so that it is still being written.
    ASSERT_TRUE(QFile::remove(document(name)));
    {
        DeferredThumbnails thumbnails([](const ExportRequest& request, ExportSessionJob& job) {
            ExportRequest longer = request;
            longer.project = Project::initWithDictionary(request.project->toDictionary());
            longer.project->bgArray.first()->duration = 120;
            longer.project->layoutTimes();
            return exportOnThisThread(longer, job);
        });
        thumbnails.make(scratchOf(saved), name);
        ASSERT_TRUE(waitFor(
            [&] {
                return !QDir(documents_.path())
                            .entryList({".thumb.partial-*"}, QDir::Files | QDir::Hidden)
                            .isEmpty();
            },
            20000));
        EXPECT_FALSE(thumbnails.finish(0ms));
    }
    EXPECT_FALSE(QFile::exists(document(name)));
    EXPECT_EQ(DeferredThumbnails::pending(), QStringList{name});
    for (const QString& file : QDir(documents_.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(file.startsWith('.')) << file.toStdString();
}

}  // namespace
