// Exports that cannot succeed, tried as a user's disk gives them: files the project names that
// cannot be used, a disk that fills up, a source cut short. A failure is reported as one, and the
// movie already at the output path is never lost.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <cstring>

#include "FileSizeLimit.h"
#include "ProjectExportFixture.h"
#include "platform/media/AssetImageGenerator.h"

namespace {

using namespace exporttest;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportFailure : public ProjectExport {
  protected:
    // A movie from an earlier export at out: the bytes a failed export must leave in place.
    QByteArray earlierMovie(const QString& out) {
        picture("earlier.png", Qt::green, 64, 64);
        const QString made =
            exported(project(kSquare, {layer("bg", 0, 0.5, {photo("earlier.png")})}), 64, true);
        EXPECT_TRUE(QFile::rename(made, out));
        return bytesOf(out);
    }
    // Leaves only the output and the inputs: no temporary movie of a failed export.
    void expectNoTemporaries() {
        for (const QString& name : exporttest::filesIn(documents_.path()))
            EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
    }
};

TEST_F(ExportFailure, AFileTheProjectNamesButCannotUseFailsTheExportByName) {
    picture("black.png", Qt::black, 64, 64);
    clip("good.mp4", "blue", 64, 64, 1, true);
    // Cut short: the default mp4 keeps its index at the end, so half a file has none.
    clip("whole.mp4", "blue", 64, 64, 2, false);
    {
        QFile whole(document("whole.mp4"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile cut(document("cut.mp4"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() / 2));
    }
    {
        QFile text(document("notes.mp4"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("these are notes, not a movie\n");
        QFile empty(document("empty.jpg"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        // 2 GB (sparse) behind a JPEG's first segment: the decoders would scan it all.
        QFile huge(document("huge.jpg"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write(QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000"));
        ASSERT_TRUE(huge.resize(qint64(2) << 30));
    }
    const QVariantMap behind = layer("bg", 0, 1, {photo("black.png")});
    const auto overlayOf = [](const QVariantMap& content) {
        return layer("overlay", 0, 1, {content}, {}, {{"layerIndex", "0"}});
    };
    const auto music = [](const QString& file) {
        return QVariantMap{{"mediaType", "music"}, {"atTime", "0"}, {"duration", "1"},
                           {"contentFile", file},  {"volume", "1"}, {"trimStart", "0"},
                           {"assetDuration", "1"}};
    };
    // Not a file at all, though a file's name: nothing can read it, but it is there.
    const QString socketPath = document("socket.png");
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    ASSERT_LT(size_t(encoded.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Pipes under media names: opening one would wait for a writer for ever. A folder in a
    // photo's place, and a name holding a line break, which is shown escaped.
    for (const char* pipe : {"pipe.jpg", "pipe.mp4", "pipe.m4a", "pipe.png"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(document(pipe)).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(document("album.jpg")));
    ASSERT_TRUE(QDir().mkdir(document("album.mp4")));
    ASSERT_TRUE(QFile::link(document("pipe.jpg"), document("to-pipe.jpg")));
    // A frame of PNG in Matroska whose header says 16000 x 16000 (768 MB a frame once decoded):
    // made at 256 x 256, its header's sizes rewritten, as encoding the real one takes long.
    ASSERT_TRUE(exporttest::makeClip(
        document("small.mkv"),
        {"-f", "lavfi", "-i", "color=c=red:s=256x256:d=1:r=1", "-c:v", "png"}));
    {
        QByteArray movie = bytesOf(document("small.mkv"));
        for (const char* side : {"\xb0\x82\x01\x00", "\xba\x82\x01\x00"}) {
            const QByteArray coded(side, 4);
            ASSERT_EQ(movie.count(coded), 1);
            movie.replace(coded, coded.left(2) + QByteArray("\x3e\x80", 2));  // 16000
        }
        QFile big(document("big.mkv"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(movie);
    }
    QVariantMap stretchless = video("good.mp4");
    stretchless.insert("assetDuration", "0");
    QVariantMap pastTheEnd = music("good.mp4");
    pastTheEnd.insert("trimStart", "5");
    struct Case {
        const char* name;
        QString file;  // or the layer, when no file is at fault
        QVariantList backgrounds, media, music;
        QString reason = {};  // said besides the file's name
    };
    const Case cases[] = {
        {"missing background video", "gone.mp4", {layer("bg", 0, 1, {video("gone.mp4")})}},
        {"background cut short", "cut.mp4", {layer("bg", 0, 1, {video("cut.mp4")})}},
        {"background that is not a movie", "notes.mp4", {layer("bg", 0, 1, {video("notes.mp4")})}},
        {"zero-byte background photo", "empty.jpg", {layer("bg", 0, 1, {photo("empty.jpg")})}},
        {"missing overlay photo", "gone.png", {behind}, {overlayOf(photo("gone.png"))}},
        {"overlay video cut short", "cut.mp4", {behind}, {overlayOf(video("cut.mp4"))}},
        {"missing music",
         "gone.m4a",
         {layer("bg", 0, 1, {video("good.mp4")})},
         {},
         {music("gone.m4a")}},
        {"music that is not sound", "notes.mp4", {behind}, {}, {music("notes.mp4")}},
        {"photo of 2 GB with a damaged JPEG header",
         "huge.jpg",
         {layer("bg", 0, 1, {photo("huge.jpg")})},
         {},
         {},
         "its header is damaged"},
        {"background video of frames too large to decode",
         "big.mkv",
         {layer("bg", 0, 1, {video("big.mkv")})},
         {},
         {},
         "16000 x 16000"},
        {"background photo that cannot be read",
         "socket.png",
         {layer("bg", 0, 1, {photo("socket.png")})},
         {},
         {},
         "not a regular file"},
        {"background photo that is a pipe",
         "pipe.jpg",
         {layer("bg", 0, 1, {photo("pipe.jpg")})},
         {},
         {},
         "it is not a regular file"},
        {"background photo that is a link to a pipe",
         "to-pipe.jpg",
         {layer("bg", 0, 1, {photo("to-pipe.jpg")})},
         {},
         {},
         "it is not a regular file"},
        {"overlay photo that is a pipe",
         "pipe.png",
         {behind},
         {overlayOf(photo("pipe.png"))},
         {},
         "it is not a regular file"},
        {"background video that is a pipe",
         "pipe.mp4",
         {layer("bg", 0, 1, {video("pipe.mp4")})},
         {},
         {},
         "it is not a regular file"},
        {"music that is a pipe",
         "pipe.m4a",
         {behind},
         {},
         {music("pipe.m4a")},
         "it is not a regular file"},
        {"background photo that is a folder",
         "album.jpg",
         {layer("bg", 0, 1, {photo("album.jpg")})},
         {},
         {},
         "it is a folder"},
        {"overlay video that is a folder",
         "album.mp4",
         {behind},
         {overlayOf(video("album.mp4"))},
         {},
         "it is a folder"},
        {"photo whose name holds a line break and an escape",
         "gone\\nnow\\x1b.jpg",
         {layer("bg", 0, 1, {photo("gone\nnow\x1b.jpg")})},
         {},
         {},
         "the file is missing"},
        {"background video of which no time is used",
         "good.mp4",
         {layer("bg", 0, 1, {stretchless})},
         {},
         {},
         "lasts 0 s"},
        {"music trimmed past its end", "good.mp4", {behind}, {}, {pastTheEnd}, "trimmed at 5 s"},
        {"media layer with a filter this program lacks",
         "media layer 1",
         {behind},
         {layer("overlay", 0, 1, {photo("black.png")}, {filter("NoSuchFilter")},
                {{"layerIndex", "0"}})},
         {},
         "NoSuchFilter"},
    };
    const QString out = document("movie.mov");
    const QByteArray earlier = earlierMovie(out);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectPtr made = project(kSquare, c.backgrounds, c.media, {}, c.music);
        CustomCompositionBuilder builder;
        ASSERT_TRUE(builder.buildComposition(made, false, 64)) << builder.error().toStdString();
        ASSERT_EQ(builder.unusableFiles().size() + builder.undrawnLayers().size(), 1);
        EXPECT_TRUE(builder.unusableText().contains(c.file))
            << builder.unusableText().toStdString();
        EXPECT_EQ(builder.makeExportSession(), nullptr);

        QString error;
        EXPECT_EQ(exportProject(made, 64, false, out, {}, &error), Status::failed);
        EXPECT_TRUE(error.contains(c.file)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_FALSE(error.contains('\n') || error.contains('\x1b')) << error.toStdString();
        EXPECT_EQ(bytesOf(out), earlier);
        // No stretch of an unreadable clip is ever negative, so none is ever stored.
        for (const MediaInfoPtr& bg : made->bgArray)
            for (const ContentInfoPtr& content : bg->contents) EXPECT_GE(content->assetDuration, 0);
    }
    ::close(socketFd);
    QFile::remove(socketPath);
    expectNoTemporaries();

    // A slot with no file chosen yet still exports, with the shipped placeholders.
    const QVariantMap unfilled{{"contentType", "video"}, {"fileName", ""}};
    const ProjectPtr placeholders =
        project(kSquare, {layer("bg", 0, 1, {unfilled})},
                {overlayOf({{"contentType", "photo"}, {"fileName", ""}})});
    QString error;
    EXPECT_EQ(exportProject(placeholders, 64, true, out, {}, &error), Status::completed)
        << error.toStdString();
}

// A movie whose head says 64 x 64 but whose later frames are 16000 x 16000 (a gigabyte each once
// decoded): the export fails naming the layer and the size, rather than completing with the
// large frames left out, and the movie already there stays.
TEST_F(ExportFailure, AMovieWhoseFramesGrowTooLargeFailsTheExportNamingTheLayer) {
    const QString frames = document("f%02d.png");
    ASSERT_TRUE(mediaclips::runFfmpeg(
        {"-f", "lavfi", "-i", "color=c=red:s=64x64:d=2:r=2", "-frames:v", "4", frames}));
    for (const char* name : {"f03.png", "f04.png"}) {
        // The picture's header rewritten: only the size, as encoding the real one takes long.
        QByteArray png = bytesOf(document(name));
        ASSERT_EQ(png.mid(12, 4), "IHDR");
        png.replace(16, 8, QByteArray::fromHex("00003e8000003e80"));
        QFile file(document(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    ASSERT_TRUE(mediaclips::runFfmpeg(
        {"-framerate", "2", "-i", frames, "-c:v", "copy", document("grow.mkv")}));
    picture("black.png", Qt::black, 64, 64);
    const QString out = document("movie.mov");
    const QByteArray earlier = earlierMovie(out);
    const ProjectPtr made =
        project(kSquare, {layer("bg", 0, 1, {photo("black.png")})},
                {layer("overlay", 0, 2, {video("grow.mkv")}, {}, {{"layerIndex", "0"}})});
    QString error;
    EXPECT_EQ(exportProject(made, 64, true, out, {}, &error), Status::failed);
    EXPECT_TRUE(error.contains("media layer 1")) << error.toStdString();
    EXPECT_TRUE(error.contains("grow to 16000 x 16000")) << error.toStdString();
    EXPECT_EQ(bytesOf(out), earlier);
    expectNoTemporaries();
}

// Each text holds its raster and a target of that size, which a GPU drawn in software keeps in
// the process: many large texts are refused by the build rather than taking gigabytes. Rasters
// are bounded by the canvas, so the budget is reached at the preview's size.
TEST_F(ExportFailure, AProjectWhosePicturesPassTheBudgetIsRefusedWithTheReason) {
    // Each overlay has a target of the whole square canvas (16 MB at 2048); the texts of a
    // project share a bound of their own, well inside the budget, so they never pass it alone.
    picture("black.png", Qt::black, 64, 64);
    QVariantList overlays;
    for (int j = 0; j < 40; ++j)
        overlays.append(layer("media", 0, 1, {photo("black.png")}, {},
                              {{"transInfo", QVariantMap{{"scale", "1"}}}}));
    const ProjectPtr many = project(kSquare, {layer("bg", 0, 1, {photo("")})}, overlays);
    CustomCompositionBuilder builder;
    EXPECT_FALSE(builder.buildComposition(many, true, 2048));
    EXPECT_TRUE(builder.error().contains("41 layers need more than 512 MB"))
        << builder.error().toStdString();
    EXPECT_EQ(builder.makeExportSession(), nullptr);

    // A dozen of them are drawn.
    overlays.erase(overlays.begin() + 12, overlays.end());
    EXPECT_TRUE(builder.buildComposition(
        project(kSquare, {layer("bg", 0, 1, {photo("")})}, overlays), true, 2048))
        << builder.error().toStdString();
}

TEST_F(ExportFailure, AFullDiskKeepsTheEarlierMovie) {
    picture("blue.png", Qt::blue, 64, 64);
    const QString out = document("movie.mov");
    const QByteArray earlier = earlierMovie(out);
    ASSERT_GT(earlier.size(), 1000);
    QString error;
    {
        // The new movie cannot grow past 1 KB, as on a disk with that little room left.
        lumvik::testing::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(exportProject(project(kSquare, {layer("bg", 0, 2, {photo("blue.png")})}), 64,
                                true, out, {}, &error),
                  Status::failed);
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytesOf(out), earlier);
    expectNoTemporaries();
}

TEST_F(ExportFailure, ASourceCutShortAfterItsIndexKeepsTheEarlierMovie) {
    // The index first, then half the frames: the clip opens and fails while it plays.
    const QString whole = clip("whole.mp4", "blue", 64, 64, 2, false);
    ASSERT_TRUE(mediaclips::runFfmpeg(
        {"-i", document(whole), "-c", "copy", "-movflags", "+faststart", document("indexed.mp4")}));
    {
        QFile indexed(document("indexed.mp4"));
        ASSERT_TRUE(indexed.open(QIODevice::ReadOnly));
        QFile cut(document("cut.mp4"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(indexed.read(indexed.size() * 2 / 3));
    }
    const QString out = document("movie.mov");
    const QByteArray earlier = earlierMovie(out);
    QString error;
    const Status status = exportProject(project(kSquare, {layer("bg", 0, 2, {video("cut.mp4")})}),
                                        64, true, out, {}, &error);
    if (status == Status::completed) {
        // A decoder that makes do with what is there: then the new movie is whole.
        EXPECT_NE(bytesOf(out), earlier);
    } else {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(bytesOf(out), earlier);
    }
    expectNoTemporaries();
}

TEST_F(ExportFailure, APhotoTooLargeToHoldWholeIsReadAtItsDrawnSize) {
    // 1600 x 1200 in four colours, larger than the allocation limit set here allows whole (as a
    // 20000 x 20000 photo is for the usual limit).
    QImage large(1600, 1200, QImage::Format_RGB32);
    large.fill(Qt::red);
    for (int y = 0; y < 600; ++y)
        for (int x = 800; x < 1600; ++x) large.setPixelColor(x, y, Qt::green);
    ASSERT_TRUE(large.save(document("large.jpg"), "JPEG", 95));
    const int savedLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(2);  // megabytes; the whole photo needs 7.3
    ASSERT_TRUE(QImage(document("large.jpg")).isNull());

    CustomCompositionBuilder builder;
    const ProjectPtr made = project(kWide, {layer("bg", 0, 1, {photo("large.jpg")})});
    const bool built = builder.buildComposition(made, true, 96);
    QImageReader::setAllocationLimit(savedLimit);
    ASSERT_TRUE(built) << builder.error().toStdString();
    EXPECT_TRUE(builder.unusableFiles().isEmpty()) << builder.unusableText().toStdString();
    const auto& instruction = dynamic_cast<const CustomCompositionInstruction&>(
        *builder.videoComposition->instructions.at(0));
    const TexturePtr texture = instruction.textureLoader->texture(QStringLiteral("1_0"));
    ASSERT_NE(texture, nullptr);
    EXPECT_LE(texture->width(), 800);  // at most twice the 96 x 54 it is drawn at, with room

    const auto frames = framesOf(exported(made, 96), 96, 54);
    ASSERT_FALSE(frames.empty());
    // Fitted by its height: 72 x 54 in the middle of the canvas.
    EXPECT_TRUE(near(frames[15].pixelColor(20, 40), Qt::red));
    EXPECT_TRUE(near(frames[15].pixelColor(70, 10), Qt::green));
}

// A video longer on a side than the GPU's largest texture: its frames are decoded scaled to fit,
// so it is drawn rather than left out of a movie that says it completed.
TEST_F(ExportFailure, AVideoLargerThanATextureIsDrawnScaledDown) {
    ASSERT_TRUE(exporttest::makeClip(
        document("tall.mov"),
        {"-f", "lavfi", "-i", "color=c=red:s=800x17000:r=10:d=0.3", "-c:v", "png"}));
    const auto frames = framesOf(
        exported(project(kSquare, {layer("bg", 0, 0.3, {video("tall.mov", true)})}), 540, true),
        540, 540);
    ASSERT_FALSE(frames.empty());
    // Fitted by its height: a column about 25 pixels wide in the middle of the black canvas.
    EXPECT_TRUE(near(frames[0].pixelColor(270, 270), Qt::red))
        << frames[0].pixelColor(270, 270).name().toStdString();
    EXPECT_TRUE(near(frames[0].pixelColor(200, 270), Qt::black));
}

TEST_F(ExportFailure, APreviewLeavesOutOnlyTheFileItCannotUse) {
    picture("red.png", Qt::red, 64, 64);
    picture("green.png", Qt::green, 64, 64);
    clip("blue.mp4", "blue", 64, 64, 1, false);
    const auto small = [](const QVariantMap& content, int index) {
        return layer("overlay", 0, 1, {content}, {}, {{"layerIndex", QString::number(index)}});
    };
    struct Case {
        const char* name;
        QVariantList backgrounds, media;
        QColor centre, corner;
    };
    const Case cases[] = {
        {"missing overlay video",
         {layer("bg", 0, 1, {photo("red.png")})},
         {small(video("gone.mp4"), 0), small(photo("green.png"), 1)},
         Qt::green,
         Qt::red},
        {"missing overlay photo",
         {layer("bg", 0, 1, {video("blue.mp4")})},
         {small(photo("gone.png"), 0), small(photo("green.png"), 1)},
         Qt::green,
         Qt::blue},
        {"missing background video",
         {layer("bg", 0, 1, {video("gone.mp4")})},
         {small(photo("green.png"), 0)},
         Qt::green,
         Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectPtr made = project(kSquare, c.backgrounds, c.media);
        for (const MediaInfoPtr& overlay : made->overlayArray) overlay->transInfo->scale = 0.5;
        CustomCompositionBuilder builder;
        ASSERT_TRUE(builder.buildComposition(made, true, 64)) << builder.error().toStdString();
        EXPECT_EQ(builder.unusableFiles().size(), 1);
        platform::media::AssetImageGenerator generator(builder.composition,
                                                       builder.videoComposition);
        QString error;
        const QImage frame =
            generator.imageAt(platform::media::Time::withSeconds(0.5, 600), nullptr, &error);
        ASSERT_FALSE(frame.isNull()) << error.toStdString();
        EXPECT_TRUE(near(frame.pixelColor(frame.width() / 2, frame.height() / 2), c.centre))
            << frame.pixelColor(frame.width() / 2, frame.height() / 2).name().toStdString();
        EXPECT_TRUE(near(frame.pixelColor(2, 2), c.corner))
            << frame.pixelColor(2, 2).name().toStdString();
    }
}

}  // namespace
