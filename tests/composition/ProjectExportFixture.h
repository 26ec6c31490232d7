/*
 * Builds stored-form project dictionaries, turns them into projects, exports those to movies and
 * reads the movies back as images whose colours can be compared. The fixture makes pictures and
 * clips in a temporary folder and returns their bare names, which go straight into the photo and
 * video dictionaries. LUMVIK_DOCUMENTS names that folder while a test runs, so media are made
 * inside a test body, before the export.
 */
#pragma once
// What the export tests share: projects made from stored-form dictionaries in a temporary
// documents folder, pictures and clips made there, an export helper, and the movie's frames as
// ffmpeg decodes them.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "ExportTestSupport.h"
#include "MediaClips.h"
#include "lumvik/composition/CustomCompositionBuilder.h"

namespace exporttest {

using namespace lumvik;

using Status = platform::media::AssetExportSession::Status;

// Ratio list indices of the shipped catalogue.
constexpr int kSquare = 1;
constexpr int kWide = 2;  // 16:9

inline QVariantMap photo(const QString& file) {
    return {{"contentType", "photo"}, {"fileName", file}};
}

inline QVariantMap video(const QString& file, bool mute = false) {
    return {{"contentType", "video"}, {"fileName", file}, {"mute", mute ? "1" : "0"}};
}

inline QVariantMap layer(const QString& kind, double atTime, double duration, const QVariantList& contents,
                  const QVariantList& filters = {}, const QVariantMap& more = {}) {
    // Starts from the extras so that the named arguments win: a "duration" in more is overwritten
    // below.
    QVariantMap map = more;
    map.insert("mediaType", kind);
    // Numbers are stored as text with six significant digits, so 12.345678 becomes "12.3457".
    map.insert("atTime", QString::number(atTime));
    map.insert("duration", QString::number(duration));
    map.insert("contents", contents);
    // Without filters the group still holds one NormalFilter entry, so it is never empty.
    map.insert("filterGroup",
               filters.isEmpty() ? QVariantList{QVariantMap{{"filter", "NormalFilter"}}} : filters);
    return map;
}

inline QVariantMap filter(const QString& name, const QVariantMap& more = {}) {
    QVariantMap map = more;
    map.insert("filter", name);
    return map;
}

// A project of those layers, read as a stored project is read.
inline ProjectPtr project(int ratioIndex, const QVariantList& backgrounds, const QVariantList& media = {},
                   const QVariantList& texts = {}, const QVariantList& music = {}) {
    return Project::initWithDictionary({{"ratioIndex", QString::number(ratioIndex)},
                                        {"bgArray", backgrounds},
                                        {"mediaArray", media},
                                        {"textArray", texts},
                                        {"musicArray", music}});
}

// Every frame of a movie as decoded by ffmpeg.
inline std::vector<QImage> framesOf(const QString& path, int width, int height) {
    // Raw rgb24 goes to standard output with no headers or row padding, so frames can be cut out
    // by size alone.
    const auto run = mediaclips::runTool("ffmpeg", {"-nostdin", "-loglevel", "error", "-i", path,
                                                    "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    // A failed run leaves no bytes and so gives an empty list; check the count before indexing.
    const QByteArray raw = run ? run->output : QByteArray();
    // Width and height must be the movie's own, as nothing is scaled: 64 x 48 takes 9216 bytes a
    // frame.
    const qsizetype size = qsizetype(width) * height * 3;
    std::vector<QImage> frames;
    // A zero size would never advance, and a cut-off last frame is dropped. QImage only wraps the
    // bytes, so each frame is copied before raw goes away.
    for (qsizetype at = 0; size > 0 && at + size <= raw.size(); at += size)
        frames.push_back(QImage(reinterpret_cast<const uchar*>(raw.constData() + at), width, height,
                                width * 3, QImage::Format_RGB888)
                             .copy());
    return frames;
}

inline bool near(QColor a, QColor b, int tolerance = 40) {
    // Each channel is judged alone and alpha is ignored: at 40, red 255 matches 215 but not 214.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

inline int pixelsNear(const QImage& image, QColor colour, QRect area = {}) {
    // The null test comes before clipping, so an area wholly outside the image counts 0 and not
    // the whole image.
    if (area.isNull()) area = image.rect();
    area &= image.rect();
    int count = 0;
    // QRect's bottom and right are the last pixels inside, hence the inclusive bounds.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixelColor(x, y), colour, 70)) ++count;
    return count;
}

class ProjectExport : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents_.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents_.path().toUtf8());
    }
    void TearDown() override { qunsetenv("LUMVIK_DOCUMENTS"); }

    QString document(const QString& name) const { return documents_.filePath(name); }

    // A flat picture in the documents folder.
    QString picture(const QString& name, QColor colour, int width, int height) const {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        // The suffix of the name picks the file format.
        EXPECT_TRUE(image.save(document(name)));
        return name;
    }

    // A flat-coloured clip (30 fps), with a 440 Hz tone of amplitude 0.5 when sound.
    QString clip(const QString& name, const QString& colour, int width, int height, double seconds,
                 bool sound) const {
        QStringList arguments{"-f", "lavfi", "-i",
                              QStringLiteral("color=c=%1:s=%2x%3:r=30:d=%4")
                                  .arg(colour)
                                  .arg(width)
                                  .arg(height)
                                  .arg(seconds)};
        // The tone is a second input, so it must precede the output's codec options; ffmpeg
        // applies options to the next file named.
        if (sound)
            arguments +=
                {"-f",
                 "lavfi",
                 "-i",
                 QStringLiteral("aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*440*t):s=44100:d=%1")
                     .arg(seconds),
                 "-c:a",
                 "aac"};
        // With yuv420p, libx264 needs an even width and height.
        arguments += {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
        EXPECT_TRUE(exporttest::makeClip(document(name), arguments));
        return name;
    }

    // Exports and returns the movie's path; a failed export fails the test.
    QString exported(const ProjectPtr& project, double longSide, bool silent = false) {
        // Counting up first gives out1.mov, then out2.mov, so a test can compare several exports.
        const QString out = document(QStringLiteral("out%1.mov").arg(++exports_));
        QString error;
        // ASSERT cannot be used in a function returning a value, so the path comes back even after
        // a failure.
        EXPECT_EQ(exportProject(project, longSide, silent, out, {}, &error), Status::completed)
            << error.toStdString();
        return out;
    }

    // Deletes the folder along with the fixture, after TearDown; no path outlives its test.
    QTemporaryDir documents_;
    int exports_ = 0;
};

}  // namespace exporttest
