#include "lumvik/composition/CustomCompositionBuilder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <mutex>

#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/composition/CompositionTracks.h"
#include "lumvik/composition/CustomCompositor.h"
#include "lumvik/global/Global.h"
#include "lumvik/store/SharedManager.h"
#include "lumvik/text/TextRasteriser.h"
#include "platform/foundation/Isolated.h"
#include "platform/foundation/LoweredThreads.h"
#include "platform/foundation/RegularFile.h"
#include "platform/media/DecoderShelf.h"
#include "platform/media/FrameSizeLimits.h"
#include "platform/media/JobFailure.h"

namespace lumvik {

namespace media = platform::media;
using media::Time;
using media::TimeRange;

namespace {

constexpr double kLongestMovie = 24 * 60 * 60;
// The pictures one build may hold: texts' rasters and targets, photos, layer targets. Each is a
// texture too, and a GPU drawn in software keeps its textures in the process: past this a
// project of many texts takes gigabytes, and the driver fails where nothing can catch it.
constexpr int64_t kMostPictureBytes = int64_t(512) << 20;

int64_t bytesOf(double width, double height) {
    if (!(width > 0) || !(height > 0)) return 0;
    return int64_t(std::ceil(std::min(width, 1e6))) * int64_t(std::ceil(std::min(height, 1e6))) * 4;
}

QString layerName(int i) {
    return QString::number(i);
}
QString contentName(int i, qsizetype k) {
    return QStringLiteral("%1_%2").arg(i).arg(k);
}
QString textName(qsizetype j) {
    return QStringLiteral("text%1").arg(j);
}

// The first record of the layer's effect list that names a mask of that kind.
QString firstMaskName(const BaseInfo& layer, QString FilterInfo::*field) {
    for (const FilterInfoPtr& record : layer.filterGroup.baseArray)
        if (record && !((*record).*field).isEmpty()) return (*record).*field;
    return {};
}

// The name of a filter the layer draws with (its own, or one of its contents') that this build
// has no class for: the layer would not be drawn at all. Empty when every one is made.
QString missingFilter(const BaseInfo& layer) {
    auto missing = [](const FilterInfoPtr& record) {
        return record && !record->filter && !record->filterName.isEmpty();
    };
    if (missing(layer.filterInfo)) return layer.filterInfo->filterName;
    for (const ContentInfoPtr& content : layer.contents)
        if (content && missing(content->filterInfo)) return content->filterInfo->filterName;
    return {};
}

// The movies the first frame shows start opening at once: the build, and the export's own start,
// take about as long as opening them does. Layers are where the project last laid them out; a
// guess that has moved only costs the opening.
void openFirstMoviesAhead(const Project& project) {
    auto prepare = [](const QList<MediaInfoPtr>& layers) {
        for (const MediaInfoPtr& layer : layers)
            for (const ContentInfoPtr& content : layer->contents)
                if (content && content->contentType == ContentType::video &&
                    layer->atTime + content->start <= 0)
                    media::DecoderShelf::shared().prepare(content->assetPath(),
                                                          seconds(content->assetStart));
    };
    prepare(project.bgArray);
    prepare(project.overlayArray);
}

// A text's raster drawn from a copy of the layer before the build, without the project's lock.
struct DrawnText {
    TextInfoPtr layer;
    std::shared_ptr<TextInfo> copy;
    std::optional<QImage> image;
};

// The texts whose rasters a build at canvas would draw again and that drawn does not hold as
// they are now, as copies to draw. Under the project's lock.
std::vector<DrawnText> textsToDraw(const Project& project, QSizeF canvas,
                                   const std::vector<DrawnText>& drawn) {
    std::vector<DrawnText> toDraw;
    for (const TextInfoPtr& text : project.textArray) {
        std::shared_ptr<TextInfo> copy =
            text ? text->drawingCopy(canvas, textRasterShare(project.textArray.size(), canvas))
                 : nullptr;
        if (!copy) continue;
        const auto held = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& each) {
            return each.layer == text && each.copy->copiesSameForm(*copy);
        });
        if (held == drawn.end()) toDraw.push_back({text, std::move(copy), std::nullopt});
    }
    return toDraw;
}

// Draws the copies side by side (a long text drawn letter by letter takes seconds) on lowered
// threads, so the window answers while many texts are drawn, and adds them to drawn in place of
// earlier drawings of their layers. Without the project's lock, so that an edit meanwhile waits
// for none of it.
void drawCopies(std::vector<DrawnText> toDraw, std::vector<DrawnText>& drawn) {
    platform::foundation::runLowered(
        toDraw.size(),
        [&toDraw](std::size_t i) {
            toDraw[i].image = toDraw[i].copy->renderCopy();
            toDraw[i].copy->keepSegmentForms();
        },
        "lumvik texts");
    for (size_t i = 0; i < toDraw.size(); ++i) {
        std::erase_if(drawn, [&](const DrawnText& each) { return each.layer == toDraw[i].layer; });
        drawn.push_back(std::move(toDraw[i]));
    }
}

// Everything one build makes; handed over to the builder only when the build succeeds.
class Build {
  public:
    Build(ProjectPtr project, bool silent, QSizeF canvas, std::vector<DrawnText> drawn)
        : projectPtr_(std::move(project)),
          project_(*projectPtr_),
          silent_(silent),
          canvas_(canvas),
          drawn_(std::move(drawn)),
          tracks_(*composition, *audioMix) {}

    bool run();
    const QString& error() const { return error_; }
    const QStringList& unusableFiles() const { return unusable_; }
    const QStringList& undrawnLayers() const { return undrawn_; }

    std::shared_ptr<media::MutableComposition> composition =
        std::make_shared<media::MutableComposition>();
    std::shared_ptr<media::MutableAudioMix> audioMix = std::make_shared<media::MutableAudioMix>();
    std::shared_ptr<media::MutableVideoComposition> videoComposition =
        std::make_shared<media::MutableVideoComposition>();

  private:
    void fitLayersToCanvas();
    bool addBackgrounds();
    bool addOverlays();
    // The text's raster and target into the store; false when it has none.
    bool loadText(qsizetype j);
    void addTexts();
    bool addBlankMovie();
    bool addMusic();
    std::vector<TrackInfoPtr> orderedItems() const;
    // A video or photo content as an item (null when it is left out); false on a failed insertion.
    // A movie's track is titled with the layer's title, which names it in a failure.
    bool addContent(const BaseInfoPtr& layer, const ContentInfoPtr& content, int i, qsizetype k,
                    double remaining, double at, const QString& title, TrackInfoPtr* item);
    bool addMaskEffect(const BaseInfo& layer, double visibleStart, double visibleLength,
                       const QString& title, media::TrackID* trackID);
    void titleTrack(media::TrackID id, const QString& title) {
        if (const media::CompositionTrackPtr track = composition->trackWithID(id))
            track->setTitle(title);
    }
    std::optional<QString> loadMaskImage(const BaseInfo& layer);
    std::optional<QImage> photo(const BaseInfo& layer, const ContentInfo& content);
    void unusable(const QString& fileName, const QString& why) {
        unusable_.append(QCoreApplication::translate("Composition", "\"%1\" (%2)")
                             .arg(platform::printable(fileName), why));
    }
    // A layer the build leaves out although the project means it to be seen.
    void undrawn(const QString& title, const QString& why) {
        undrawn_.append(QCoreApplication::translate("Composition", "%1 (%2)")
                            .arg(platform::printable(title), why));
    }
    void checkFilters(const BaseInfo& layer, const QString& title) {
        if (const QString name = missingFilter(layer); !name.isEmpty())
            undrawn(title, QCoreApplication::translate("Composition",
                                                       "its filter \"%1\" is not in this program")
                               .arg(name));
    }
    bool fail(const QString& why) {
        error_ = why;
        return false;
    }
    // Counts bytes of pictures against the build's budget; false once they pass it (and every
    // later call), which fails the build.
    bool reserve(int64_t bytes) {
        return pictureBytes_.fetch_add(bytes) + bytes <= kMostPictureBytes;
    }
    bool overBudget() const { return pictureBytes_.load() > kMostPictureBytes; }

    const ProjectPtr projectPtr_;
    Project& project_;
    const bool silent_;
    const QSizeF canvas_;
    std::vector<DrawnText> drawn_;
    CompositionTracks tracks_;
    std::shared_ptr<TextureLoader> textures_ = std::make_shared<TextureLoader>();
    std::vector<TrackInfoPtr> backgroundItems_, otherItems_;
    std::vector<media::TrackID> requiredTrackIDs_;
    double total_ = 0;
    int layerNumber_ = 0;
    QString error_;
    QStringList unusable_;
    QStringList undrawn_;
    std::atomic<int64_t> pictureBytes_{0};  // reserved so far, by both threads
    // Which texts have their raster and target in the store, in textArray's order; made beside
    // the backgrounds' and overlays' reading (see run). Last, so that a build that ends early
    // waits for them before the rest goes.
    std::future<std::vector<bool>> textsLoaded_;
};

bool Build::run() {
    fitLayersToCanvas();
    project_.layoutTimes();
    for (const MediaInfoPtr& layer : project_.bgArray) total_ += layer->duration;
    // Beyond a day the times no longer fit the media layer's nanosecond clock comfortably.
    if (!(total_ >= 0 && total_ <= kLongestMovie))
        return fail(QCoreApplication::translate(
                        "Composition", "the backgrounds last %1 s, which is not a movie's length")
                        .arg(total_));
    // A text's raster and its texture take tens of milliseconds to make, as long as reading the
    // photos and movies: they are made meanwhile on a thread of their own, one text after
    // another, since the backgrounds and overlays touch no text layer (the store has a lock).
    textsLoaded_ = std::async(std::launch::async, [this] {
        std::vector<bool> loaded;
        for (qsizetype j = 0; j < project_.textArray.size() && !overBudget(); ++j)
            loaded.push_back(loadText(j));
        loaded.resize(size_t(project_.textArray.size()), false);
        return loaded;
    });
    if (!addBackgrounds() || !addOverlays()) return false;
    addTexts();
    if (overBudget())
        return fail(QCoreApplication::translate(
                        "Composition",
                        "its %1 layers need more than %2 MB of pictures, the most a project "
                        "may use")
                        .arg(project_.bgArray.size() + project_.overlayArray.size() +
                             project_.textArray.size())
                        .arg(kMostPictureBytes >> 20));
    if (!addBlankMovie()) return false;
    if (requiredTrackIDs_.empty())
        return fail(QCoreApplication::translate("Composition", "Nothing videos"));

    const TimeRange movieRange{Time::zero(), seconds(total_)};
    auto instruction =
        std::make_shared<CustomCompositionInstruction>(requiredTrackIDs_, movieRange);
    instruction->trackInfos = orderedItems();
    instruction->textureLoader = textures_;
    instruction->project = projectPtr_;

    if (!silent_ && !addMusic()) return false;

    videoComposition->customVideoCompositorFactory = [] {
        return std::make_shared<CustomCompositor>();
    };
    videoComposition->instructions = {instruction};
    videoComposition->frameDuration = kFrameDuration;
    videoComposition->renderSize = canvas_;
    videoComposition->renderScale = 1;
    // Each source frame becomes a texture, which the GPU makes up to a largest size only, and
    // a few of them wait in memory per track: no larger than the media layer hands out.
    videoComposition->largestSourceSide = media::kLargestHandedSide;
    if (GpuRenderingDevice::shared().device.isValid())
        videoComposition->largestSourceSide = std::min(
            media::kLargestHandedSide, GpuRenderingDevice::shared().device.maxTextureSize());
    composition->setNaturalSize(canvas_);
    return true;
}

void Build::fitLayersToCanvas() {
    const double w = canvas_.width(), h = canvas_.height();
    for (const MediaInfoPtr& layer : project_.bgArray) layer->prepareTransform(w, h);
    for (const MediaInfoPtr& layer : project_.overlayArray) layer->prepareTransform(w, h);
    const double share = textRasterShare(project_.textArray.size(), canvas_);
    for (const TextInfoPtr& text : project_.textArray) text->fitToCanvas(canvas_, share);
}

bool Build::addBackgrounds() {
    for (qsizetype b = 0; b < project_.bgArray.size(); ++b) {
        const MediaInfoPtr& layer = project_.bgArray[b];
        if (!(layer->atTime < total_)) continue;
        const QString title =
            QCoreApplication::translate("Composition", "background %1").arg(b + 1);
        checkFilters(*layer, title);
        const int i = ++layerNumber_;
        for (qsizetype k = 0; k < layer->contents.size(); ++k) {
            const ContentInfoPtr& content = layer->contents[k];
            TrackInfoPtr item;
            if (!addContent(layer, content, i, k, content->duration, layer->atTime + content->start,
                            title, &item))
                return false;
            if (!item) continue;
            item->targetKey = QString();
            backgroundItems_.push_back(item);
        }
    }
    return true;
}

bool Build::addOverlays() {
    for (qsizetype o = 0; o < project_.overlayArray.size(); ++o) {
        const MediaInfoPtr& layer = project_.overlayArray[o];
        const double start = std::max(0.0, layer->atTime);
        const double end = std::min(total_, layer->atTime + layer->duration);
        const double visible = end - start;
        if (!(visible > 0)) continue;
        const QString title =
            QCoreApplication::translate("Composition", "media layer %1").arg(o + 1);
        checkFilters(*layer, title);

        const std::optional<QString> maskFrameKey = loadMaskImage(*layer);
        media::TrackID maskEffectTrackID = 0;
        if (!addMaskEffect(*layer, start, visible, title, &maskEffectTrackID)) return false;

        const int i = ++layerNumber_;
        QString targetName;
        if (layer->mediaType != MediaType::sticker) {
            targetName = layerName(i);
            reserve(bytesOf(layer->transInfo->contentSize.width(),
                            layer->transInfo->contentSize.height()));
            // A target that cannot be made leaves the items without one; the compositor then
            // draws nothing for them. One that can is made on the GPU now, while the project is
            // still being built, rather than when the first frame draws into it.
            textures_->makeTarget(targetName, layer->transInfo->contentSize.width(),
                                  layer->transInfo->contentSize.height());
            if (const TexturePtr target = textures_->target(targetName)) target->prepare();
        }
        for (qsizetype k = 0; k < layer->contents.size(); ++k) {
            const ContentInfoPtr& content = layer->contents[k];
            TrackInfoPtr item;
            if (!addContent(layer, content, i, k, visible, start + content->start, title, &item))
                return false;
            if (!item) continue;
            item->targetKey = targetName;
            item->maskFrameKey = maskFrameKey;
            item->maskEffectTrackID = maskEffectTrackID;
            otherItems_.push_back(item);
        }
    }
    return true;
}

bool Build::addContent(const BaseInfoPtr& layer, const ContentInfoPtr& content, int i, qsizetype k,
                       double remaining, double at, const QString& title, TrackInfoPtr* item) {
    item->reset();
    if (!content) return true;
    if (content->contentType == ContentType::photo) {
        const QString name = contentName(i, k);
        const std::optional<QImage> picture = photo(*layer, *content);
        if (!picture || !reserve(bytesOf(picture->width(), picture->height())) ||
            !textures_->loadTexture(name, *picture))
            return true;
        *item = std::make_shared<TrackInfo>();
        (*item)->mediaInfo = layer;
        (*item)->contentInfo = content;
        (*item)->textureKey = name;
        return true;
    }
    const bool withSound = !silent_ && !content->mute;
    const VideoInsertion inserted = tracks_.insertVideo(*content, withSound, remaining, at);
    if (!inserted.error.isEmpty()) return fail(inserted.error);
    if (!inserted.unusable.isEmpty()) unusable(content->fileName, inserted.unusable);
    if (!inserted.trackID) return true;
    titleTrack(*inserted.trackID, title);
    *item = std::make_shared<TrackInfo>();
    (*item)->mediaInfo = layer;
    (*item)->contentInfo = content;
    (*item)->trackID = *inserted.trackID;
    requiredTrackIDs_.push_back(*inserted.trackID);
    return true;
}

std::optional<QImage> Build::photo(const BaseInfo& layer, const ContentInfo& content) {
    if (!content.fileName.isEmpty()) {
        // Read at the size it is drawn at, at the larger of the animation's two scales, with
        // room for a filter's zoom: a photo far larger than the canvas then still fits in memory.
        const auto largest = [](const TransInfo& t) {
            return std::max(std::abs(t.scale), std::abs(t.scale * t.offsetScale));
        };
        const double height =
            2 * canvas_.height() * largest(*layer.transInfo) * largest(*content.subTransInfo);
        const double width = height * content.subTransInfo->aspectIn;
        const QSize within(int(std::ceil(std::min(width, 1e5))),
                           int(std::ceil(std::min(height, 1e5))));
        QString why;
        if (std::optional<QImage> picture =
                content.readImage(within.isEmpty() ? QSize() : within, &why))
            return picture;
        unusable(content.fileName, why);
    }
    // A slot with no file yet shows the shipped placeholder, and so does a preview in place of a
    // file that cannot be used (listed above, so no export goes on with it).
    QImage placeholder = content.image();
    return placeholder.isNull() ? std::nullopt : std::optional(placeholder);
}

std::optional<QString> Build::loadMaskImage(const BaseInfo& layer) {
    const QString name = firstMaskName(layer, &FilterInfo::maskFrame);
    if (name.isEmpty()) return std::nullopt;
    const std::optional<QString> path = Global::resourcePath(name);
    if (!path || !platform::isRegularFile(*path)) return std::nullopt;
    const QImage image(*path);
    if (image.isNull() || !textures_->loadTexture(name, image)) return std::nullopt;
    return name;
}

bool Build::addMaskEffect(const BaseInfo& layer, double visibleStart, double visibleLength,
                          const QString& title, media::TrackID* trackID) {
    *trackID = 0;
    const QString name = firstMaskName(layer, &FilterInfo::maskEffect);
    if (name.isEmpty()) return true;
    const std::optional<QString> path = Global::resourcePath(name);
    if (!path) return true;
    const VideoInsertion inserted =
        tracks_.insertMaskMovie(*path, seconds(visibleStart), seconds(visibleLength));
    if (!inserted.error.isEmpty()) return fail(inserted.error);
    if (!inserted.trackID) return true;
    titleTrack(*inserted.trackID,
               QCoreApplication::translate("Composition", "the mask movie of %1").arg(title));
    *trackID = *inserted.trackID;
    requiredTrackIDs_.push_back(*trackID);
    return true;
}

bool Build::loadText(qsizetype j) {
    TextInfo& text = *project_.textArray[j];
    const QString name = textName(j);
    // Drawn ahead unless the layer changed since; then drawn now, as is.
    std::optional<QImage> image;
    const auto ahead = std::find_if(drawn_.begin(), drawn_.end(), [&](const DrawnText& drawn) {
        return drawn.layer == project_.textArray[j];
    });
    if (ahead != drawn_.end() && text.takeDrawing(*ahead->copy, ahead->image))
        image = ahead->image;
    else
        image = text.currentTexture();
    // The target holds what the raster holds: a raster drawn shrunk (a long line, a text far
    // taller than the canvas) gives a target shrunk alike, and one holding only the rows that
    // can come into view a target of those rows.
    const QSizeF size =
        QSizeF(text.transInfo->contentSize.width(),
               text.transInfo->contentSize.height() * text.rasterRows.height) *
        textRasterScale(text, text.transInfo->contentSize);
    if (!image ||
        !reserve(bytesOf(image->width(), image->height()) + bytesOf(size.width(), size.height())))
        return false;
    return textures_->loadTexture(name, *image) &&
           textures_->makeTarget(name, size.width(), size.height());
}

void Build::addTexts() {
    const std::vector<bool> loaded = textsLoaded_.get();
    for (qsizetype j = 0; j < project_.textArray.size(); ++j) {
        if (!loaded[size_t(j)]) continue;
        const TextInfoPtr& text = project_.textArray[j];
        checkFilters(*text, QCoreApplication::translate("Composition", "text %1").arg(j + 1));
        const QString name = textName(j);
        auto item = std::make_shared<TrackInfo>();
        item->mediaInfo = text;
        item->contentInfo = text->contents.isEmpty() ? nullptr : text->contents.first();
        item->targetKey = name;
        item->textureKey = name;
        item->textRows = {text->rasterRows.top, text->rasterRows.height};
        otherItems_.push_back(item);
    }
}

bool Build::addBlankMovie() {
    const std::optional<QString> path =
        Global::resourcePath(QStringLiteral("blank"), QStringLiteral("mp4"));
    const VideoInsertion inserted =
        tracks_.insertBlankMovie(path.value_or(QString()), seconds(total_));
    if (!inserted.error.isEmpty()) return fail(inserted.error);
    if (inserted.trackID) requiredTrackIDs_.push_back(*inserted.trackID);
    return true;
}

bool Build::addMusic() {
    for (const MusicInfoPtr& music : project_.musicArray) {
        QString why;
        const QString error = tracks_.insertMusic(*music, &why);
        if (!error.isEmpty()) return fail(error);
        if (!why.isEmpty()) unusable(music->contentFile, why);
    }
    return true;
}

std::vector<TrackInfoPtr> Build::orderedItems() const {
    std::vector<TrackInfoPtr> items = backgroundItems_;
    for (const BaseInfoPtr& layer : project_.layerList)
        for (const TrackInfoPtr& item : otherItems_)
            if (item->mediaInfo == layer) items.push_back(item);
    return items;
}

}  // namespace

QString CustomCompositionBuilder::unusableText() const {
    const QString comma = QCoreApplication::translate("Composition", ", ");
    QStringList parts;
    if (!unusableFiles_.isEmpty())
        parts.append(QCoreApplication::translate("Composition",
                                                 "the project names files that cannot be used: %1")
                         .arg(unusableFiles_.join(comma)));
    if (!undrawnLayers_.isEmpty())
        parts.append(QCoreApplication::translate("Composition", "these layers cannot be drawn: %1")
                         .arg(undrawnLayers_.join(comma)));
    return parts.join(QStringLiteral("; "));
}

QSizeF CustomCompositionBuilder::canvasSize(double ratio, double longSide) {
    return ratio > 1 ? QSizeF(longSide, longSide / ratio) : QSizeF(longSide * ratio, longSide);
}

bool CustomCompositionBuilder::buildComposition(const ProjectPtr& project, bool silent,
                                                double longSide) {
    // A caller that overlooks the failure must not go on showing the project as it was.
    composition.reset();
    videoComposition.reset();
    audioMix.reset();
    unusableFiles_.clear();
    undrawnLayers_.clear();
    auto refuse = [this](const QString& why) {
        error_ = why;
        qWarning().noquote() << QStringLiteral("CustomCompositionBuilder: %1").arg(why);
        return false;
    };
    if (!project) return refuse(QCoreApplication::translate("Composition", "there is no project"));
    if (!(longSide >= 1) || !std::isfinite(longSide))
        return refuse(QCoreApplication::translate("Composition", "the long side %1 is not a size")
                          .arg(longSide));

    // The canvas of the project's ratio; nullopt after a refusal.
    auto canvasOf = [&](const Project& locked) -> std::optional<QSizeF> {
        const QList<RatioInfo>& ratios = SharedManager::shared().ratio.ratioArray;
        if (ratios.isEmpty()) {
            refuse(QCoreApplication::translate("Composition", "there are no aspect ratios"));
            return std::nullopt;
        }
        const RatioInfo& ratioInfo = ratios[locked.clampedRatioIndex(ratios.size())];
        const double ratio = ratioInfo.width / ratioInfo.height;
        if (!(ratio > 0) || !std::isfinite(ratio)) {
            refuse(QCoreApplication::translate("Composition",
                                               "the aspect ratio \"%1\" is not usable")
                       .arg(ratioInfo.title));
            return std::nullopt;
        }
        return canvasSize(ratio, longSide);
    };

    // Memory or a thread the system refuses fails this build, not the process.
    try {
        std::unique_lock lock(project->mutex());
        if (opensFirstMoviesAhead_) openFirstMoviesAhead(*project);
        // The texts are drawn from copies without the lock; those edited meanwhile are drawn
        // again, until the lock is taken with every drawing current: the build then draws no
        // text while it holds the lock, however often the texts change during the drawing.
        std::vector<DrawnText> drawn;
        for (;;) {
            const std::optional<QSizeF> canvas = canvasOf(*project);
            if (!canvas) return false;
            std::vector<DrawnText> toDraw = textsToDraw(*project, *canvas, drawn);
            if (toDraw.empty()) break;
            lock.unlock();
            drawCopies(std::move(toDraw), drawn);
            lock.lock();
        }
        if (lockedBefore_) lockedBefore_();
        // The after-step follows the build's writes whatever the outcome. What it cannot do
        // (memory refused) is left undone: the build's own failure is the one reported.
        struct After {
            const std::function<void()>& step;
            ~After() {
                try {
                    if (step) step();
                } catch (const std::exception&) {
                }
            }
        } after{lockedAfter_};
        const std::optional<QSizeF> canvas = canvasOf(*project);
        if (!canvas) return false;
        Build build(project, silent, *canvas, std::move(drawn));
        if (!build.run()) return refuse(build.error());
        composition = build.composition;
        videoComposition = build.videoComposition;
        audioMix = build.audioMix;
        unusableFiles_ = build.unusableFiles();
        undrawnLayers_ = build.undrawnLayers();
    } catch (const std::exception& error) {
        return refuse(media::jobFailureReason(error));
    }
    error_.clear();
    if (!unusableFiles_.isEmpty() || !undrawnLayers_.isEmpty())
        qWarning().noquote() << QStringLiteral("CustomCompositionBuilder: %1").arg(unusableText());
    return true;
}

}  // namespace lumvik
