#pragma once
// One temporary folder serving as both the documents and the resources folder of a test, holding
// the shipped blank movie and whatever clips and pictures the test makes; a known ratio list
// (16:9, 1:1, 9:16); and helpers that make small projects with the model API.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "MediaClips.h"
#include "lumvik/model/Project.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik::testing {

class BuilderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The catalogues are read once, from the real resources, before the folders move.
        savedRatios_ = SharedManager::shared().ratio.ratioArray;
        SharedManager::shared().ratio.ratioArray = {{QStringLiteral("16:9"), 16, 9},
                                                    {QStringLiteral("1:1"), 1, 1},
                                                    {QStringLiteral("9:16"), 9, 16}};
        savedDocuments_ = qgetenv("LUMVIK_DOCUMENTS");
        savedResources_ = qgetenv("LUMVIK_RESOURCES");
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(LUMVIK_TEST_RESOURCES "/blank.mp4"),
                                file(QStringLiteral("blank.mp4"))));
        qputenv("LUMVIK_DOCUMENTS", folder.path().toUtf8());
        qputenv("LUMVIK_RESOURCES", folder.path().toUtf8());
    }
    void TearDown() override {
        SharedManager::shared().ratio.ratioArray = savedRatios_;
        qputenv("LUMVIK_DOCUMENTS", savedDocuments_);
        qputenv("LUMVIK_RESOURCES", savedResources_);
    }

    QString file(const QString& name) const { return folder.filePath(name); }

    // A 32 x 18 clip of seconds at fps frames a second, with a tone when withSound.
    void makeClip(const QString& name, double seconds, bool withSound = false, int fps = 10) {
        const QString length = QString::number(seconds);
        QStringList arguments{
            "-f", "lavfi", "-i",
            QStringLiteral("color=c=blue:s=32x18:r=%1:d=%2").arg(fps).arg(length)};
        if (withSound)
            arguments << "-f"
                      << "lavfi"
                      << "-i" << QStringLiteral("sine=frequency=440:duration=%1").arg(length)
                      << "-c:a"
                      << "aac";
        arguments << "-c:v"
                  << "libx264"
                  << "-pix_fmt"
                  << "yuv420p" << file(name);
        ASSERT_TRUE(mediaclips::runFfmpeg(arguments)) << name.toStdString();
    }
    void makeSound(const QString& name, double seconds) {
        ASSERT_TRUE(mediaclips::runFfmpeg(
            {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=330:duration=%1").arg(seconds),
             "-c:a", "aac", file(name)}))
            << name.toStdString();
    }
    // A 16:9 picture of one colour.
    void makeImage(const QString& name, QColor color = Qt::red) {
        QImage image(32, 18, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(file(name))) << name.toStdString();
    }

    static MediaInfoPtr layer(MediaType kind, ContentType contentKind, const QString& fileName,
                              double duration, double atTime = 0) {
        auto layer = MediaInfo::initWithDictionary({});
        layer->mediaType = kind;
        // As the editor adds media: the file's size, and a video's length, are read.
        layer->setContent(contentKind, fileName)->replaceFile(contentKind, fileName);
        layer->duration = duration;
        layer->atTime = atTime;
        return layer;
    }
    static MediaInfoPtr addBackground(Project& project, ContentType kind, const QString& fileName,
                                      double duration) {
        auto bg = layer(MediaType::bg, kind, fileName, duration);
        project.bgArray.append(bg);
        return bg;
    }
    // An overlay-kind layer, appended to the overlay list and on top of the layer list.
    static MediaInfoPtr addOverlay(Project& project, MediaType kind, ContentType contentKind,
                                   const QString& fileName, double atTime, double duration) {
        auto overlay = layer(kind, contentKind, fileName, duration, atTime);
        project.overlayArray.append(overlay);
        project.layerList.append(overlay);
        return overlay;
    }
    static TextInfoPtr addText(Project& project, const QString& words) {
        auto text = TextInfo::initWithDictionary({});
        text->text = words;
        project.textArray.append(text);
        project.layerList.append(text);
        return text;
    }

    QTemporaryDir folder;

  private:
    QList<RatioInfo> savedRatios_;
    QByteArray savedDocuments_, savedResources_;
};

}  // namespace lumvik::testing
