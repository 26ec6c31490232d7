#include "lumvik/model/ContentInfo.h"

#include <cstring>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "lumvik/global/Global.h"
#include "lumvik/model/MediaFacts.h"
#include "lumvik/model/MediaFunctions.h"
#include "platform/foundation/JpegHeader.h"
#include "platform/foundation/RegularFile.h"

namespace lumvik {

QString toString(ContentType type) {
    return type == ContentType::video ? QStringLiteral("video") : QStringLiteral("photo");
}

ContentType contentTypeFromString(const QString& name) {
    return name == QLatin1String("video") ? ContentType::video : ContentType::photo;
}

namespace {
// A video recorded a quarter turn round carries that turn in its content's rotation.
bool quarterTurned(double angle) {
    return std::abs(std::sin(angle)) > 0.999;
}
}  // namespace

ContentInfoPtr ContentInfo::initWithDictionary(const Dictionary& map) {
    auto content = std::make_shared<ContentInfo>();
    content->fromDictionary(map);
    return content;
}

Dictionary ContentInfo::toDictionary() const {
    return {
        {QStringLiteral("contentType"), toString(contentType)},
        {QStringLiteral("fileName"), fileName},
        {QStringLiteral("assetStart"), textFromDouble(assetStart)},
        {QStringLiteral("assetDuration"), textFromDouble(assetDuration)},
        {QStringLiteral("mute"), textFromBool(mute)},
        {QStringLiteral("subTransInfo"), subTransInfo->toDictionary()},
        {QStringLiteral("filterInfo"), filterInfo->toDictionary()},
    };
}

ContentInfo::StoredValues ContentInfo::storedValues() const {
    const TransInfo& t = *subTransInfo;
    const FilterInfo& f = *filterInfo;
    StoredValues values;
    values.numbers = {assetStart,       assetDuration,   t.duration,      t.scale,
                      t.aspectIn,       t.aspectOut,     t.rotateX,       t.rotateY,
                      t.rotateZ,        t.posX,          t.posY,          t.offsetScale,
                      t.offsetRotateX,  t.offsetRotateY, t.offsetRotateZ, t.offsetPosX,
                      t.offsetPosY,     t.leftMargin,    t.rightMargin,   t.topMargin,
                      t.bottomMargin,   f.maskDuration,  f.start,         f.duration,
                      f.offsetTime,     f.offsetX,       f.offsetY,       f.offsetScale,
                      f.offsetAngleX,   f.offsetAngleY,  f.offsetAngleZ};
    values.fileName = fileName;
    values.filterName = f.filterName;
    values.maskFrame = f.maskFrame;
    values.maskEffect = f.maskEffect;
    values.contentType = contentType;
    values.mute = mute;
    return values;
}

bool ContentInfo::StoredValues::operator==(const StoredValues& other) const {
    // Bit for bit: 0 and -0 are written apart, and a NaN is the same NaN.
    return std::memcmp(numbers.data(), other.numbers.data(), sizeof(numbers)) == 0 &&
           contentType == other.contentType && mute == other.mute && fileName == other.fileName &&
           filterName == other.filterName && maskFrame == other.maskFrame &&
           maskEffect == other.maskEffect;
}

void ContentInfo::fromDictionary(const Dictionary& map) {
    contentType = contentTypeFromString(dictString(map, QStringLiteral("contentType"), {}));
    fileName = dictString(map, QStringLiteral("fileName"), QStringLiteral("black.jpg"));
    assetStart = dictDouble(map, QStringLiteral("assetStart"), 0);
    // Earlier versions stored -0.05 for a clip they could not read: no stretch is negative.
    assetDuration = std::max(0.0, dictDouble(map, QStringLiteral("assetDuration"), 1));
    mute = dictBool(map, QStringLiteral("mute"), false);
    if (auto trans = dictStringMap(map, QStringLiteral("subTransInfo")))
        subTransInfo->fromDictionary(*trans);
    if (auto record = dictMap(map, QStringLiteral("filterInfo")))
        filterInfo->fromDictionary(*record);
}

void ContentInfo::fitTo(double W, double H) {
    const QSizeF media = mediaAspectSize();
    const double a = media.width() / media.height();
    const double b = W / H;
    TransInfo& t = *subTransInfo;
    const double oldIn = t.aspectIn, oldOut = t.aspectOut;
    t.contentSize = media;
    t.aspectIn = a;
    t.aspectOut = b;
    t.destSize = QSizeF(W, H);
    // Same proportions as last time: the user's scale and position survive the rebuild.
    if (std::abs(a - oldIn) < 0.01 && std::abs(b - oldOut) < 0.01) return;
    t.posX = 0;
    t.posY = 0;
    // A video recorded a quarter turn round is drawn turned back by its rotation, which swaps the
    // picture's extents on the surface: cover the box with the turned picture, not the stored one.
    t.scale = quarterTurned(t.rotateZ) ? std::max(b, 1 / a) : (b < a ? 1 : b / a);
}

QString ContentInfo::namedFilePath() const {
    if (fileName.isEmpty()) return {};
    const QString documents = Global::documentsPath(fileName);
    if (Global::isFile(documents)) return documents;
    return Global::resourcePath(fileName, {}).value_or(QString());
}

QString ContentInfo::notFoundReason() const {
    if (QFileInfo(Global::documentsPath(fileName)).isDir())
        return QCoreApplication::translate("ContentInfo", "it is a folder");
    return QCoreApplication::translate("ContentInfo", "the file is missing");
}

QString ContentInfo::assetPath() const {
    if (fileName.isEmpty())
        return Global::resourcePath(QStringLiteral("blank"), QStringLiteral("mp4"))
            .value_or(QString());
    return namedFilePath();
}

QString ContentInfo::imagePath() const {
    QString path = namedFilePath();
    if (path.isEmpty())
        path =
            Global::resourcePath(QStringLiteral("add"), QStringLiteral("png")).value_or(QString());
    return path;
}

QImage ContentInfo::image() const {
    const QString path = imagePath();
    QImage picture;
    if (platform::readJpegHeader(path).problem.isEmpty()) picture.load(path);
    if (picture.isNull()) {
        if (auto fallback = Global::resourcePath(QStringLiteral("homefeedlogo_launch.png"), {}))
            picture.load(*fallback);
    }
    return picture;
}

namespace {

// Qt words the reader's failures in its own tables, which the program does not load.
QString readerProblem(const QImageReader& reader) {
    switch (reader.error()) {
        case QImageReader::FileNotFoundError:
            return QCoreApplication::translate("ContentInfo", "the file is missing");
        case QImageReader::DeviceError:
            return QCoreApplication::translate("ContentInfo", "the file cannot be read");
        case QImageReader::UnsupportedFormatError:
            return QCoreApplication::translate("ContentInfo",
                                               "it is not a picture of a known kind");
        case QImageReader::InvalidDataError:
            return QCoreApplication::translate("ContentInfo", "the picture is damaged");
        default:
            return QCoreApplication::translate("ContentInfo", "the picture cannot be read");
    }
}

}  // namespace

std::optional<QImage> ContentInfo::readImage(QSize within, QString* why) const {
    const QString path = namedFilePath();
    if (path.isEmpty()) {
        *why = fileName.isEmpty() ? QCoreApplication::translate("ContentInfo", "no file chosen")
                                  : notFoundReason();
        return std::nullopt;
    }
    // A pipe would hold every reader until something writes to it, and a file that cannot be
    // opened is there all the same: neither is "missing".
    if (QFile file; !platform::openRegularFile(path, file, why)) return std::nullopt;
    // Before any decoder: they would scan a damaged header through the whole file.
    if (const platform::JpegHeader header = platform::readJpegHeader(path);
        !header.problem.isEmpty()) {
        *why = QCoreApplication::translate("ContentInfo", "a JPEG picture, but %1")
                   .arg(header.problem);
        return std::nullopt;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!size.isValid()) {
        *why = readerProblem(reader);
        return std::nullopt;
    }
    // The decoder scales before it transforms: a size asked for is in the file's orientation.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    if (turned) within.transpose();
    if (within.isValid() && !within.isEmpty() &&
        (size.width() > within.width() || size.height() > within.height()))
        reader.setScaledSize(size.scaled(within, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage picture = reader.read();
    if (picture.isNull()) {
        *why = readerProblem(reader);
        return std::nullopt;
    }
    return picture;
}

void ContentInfo::replaceFile(ContentType kind, const QString& name) {
    thumb = QImage();
    contentType = kind;
    fileName = name;
    loadAssetInfo();
}

void ContentInfo::loadAssetInfo() {
    assetStart = 0;
    sizePending_ = false;
    if (contentType == ContentType::photo) {
        mediaAspectSize_ = readMediaSize();
        assetDuration = 1;
        return;
    }
    // Stored forms hold 32-bit values: a computed one is kept at that precision, or the first
    // save and every later one would write different texts.
    const auto stored = [](double value) { return double(float(value)); };
    const VideoFacts facts = videoFacts(assetPath());
    subTransInfo->rotateZ = stored(-facts.rotation);
    // Without a frame there is no size to take; the last one keeps the box well-formed.
    if (facts.hasVideo && !facts.frameSize.isEmpty()) mediaAspectSize_ = facts.frameSize;
    // A video that cannot be read has no length, and one shorter than the cut none left.
    assetDuration = stored(std::max(0.0, facts.length - 0.05));
}

QSizeF ContentInfo::readMediaSize() const {
    if (contentType == ContentType::photo) {
        // An unreadable photo is shown as the launch placeholder (see image()): size by that,
        // not by whatever file the content named before.
        auto size = photoSize(imagePath());
        if (!size)
            size = photoSize(Global::resourcePath(QStringLiteral("homefeedlogo_launch.png"))
                                 .value_or(QString()));
        return size.value_or(mediaAspectSize_);
    }
    const VideoFacts facts = videoFacts(assetPath());
    return facts.hasVideo && !facts.frameSize.isEmpty() ? facts.frameSize : mediaAspectSize_;
}

QSizeF ContentInfo::mediaAspectSize() const {
    if (sizePending_) {
        mediaAspectSize_ = readMediaSize();
        sizePending_ = false;
    }
    return mediaAspectSize_;
}

QSizeF ContentInfo::uprightSize() const {
    const QSizeF size = mediaAspectSize();
    return quarterTurned(subTransInfo->rotateZ) ? size.transposed() : size;
}

platform::media::AssetPtr ContentInfo::asset() const {
    return platform::media::Asset::make(assetPath());
}

QImage ContentInfo::thumbnail() {
    if (!thumb.isNull()) return thumb;
    if (contentType == ContentType::photo)
        thumb = resizedImage(350, image()).value_or(QImage());
    else
        thumb = Global::videoThumbnail(asset(), 350, 350);
    return thumb;
}

void ContentInfo::loadAssetInfoKeeping(const Dictionary& map) {
    const bool carriesAll = map.contains(QStringLiteral("assetStart")) &&
                            map.contains(QStringLiteral("assetDuration")) &&
                            dictStringMap(map, QStringLiteral("subTransInfo")).has_value();
    if (contentType == ContentType::photo) {
        // A photo's stretch is always its one second; only its size comes from the file.
        assetStart = 0;
        assetDuration = 1;
        sizePending_ = true;
        return;
    }
    if (carriesAll) {
        sizePending_ = true;
        return;
    }
    const double keptStart = assetStart, keptDuration = assetDuration;
    const double keptRotation = subTransInfo->rotateZ;
    loadAssetInfo();
    if (map.contains(QStringLiteral("assetStart"))) assetStart = keptStart;
    if (map.contains(QStringLiteral("assetDuration"))) assetDuration = keptDuration;
    if (dictStringMap(map, QStringLiteral("subTransInfo"))) subTransInfo->rotateZ = keptRotation;
}

}  // namespace lumvik
