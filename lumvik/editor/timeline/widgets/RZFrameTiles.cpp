#include "lumvik/editor/timeline/widgets/RZFrameTiles.h"

#include <QImageReader>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "platform/foundation/PooledJob.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/UnpooledImage.h"
#include "platform/media/AssetImageGenerator.h"

namespace lumvik {

namespace {

using platform::media::Time;

// Fewer frames than this for one file are not worth a second decoder.
constexpr int minFramesPerWorker = 4;

// Covering (fill) or inside (fit) a px square, scaled down only.
QImage sized(const QImage& image, int px, RZFrameTiles::Fit fit) {
    if (image.isNull() || px <= 0) return image;
    const Qt::AspectRatioMode mode =
        fit == RZFrameTiles::Fit::fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    const QSize target = image.size().scaled(QSize(px, px), mode);
    if (target.width() >= image.width() && target.height() >= image.height()) return image;
    // A full-size video frame: Qt's smooth scaling would split it on its global pool and wait,
    // filling the pool the window's paint uses.
    return platform::foundation::reducedUnpooled(image, target.width(), target.height());
}

QImage readPhoto(const QString& path, int px, RZFrameTiles::Fit fit) {
    // A pipe in a photo's place would hold the worker for ever.
    if (!platform::isRegularFile(path)) return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        const Qt::AspectRatioMode mode =
            fit == RZFrameTiles::Fit::fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
        const QSize target = size.scaled(QSize(px, px), mode);
        if (target.width() < size.width()) reader.setScaledSize(target);
    }
    return reader.read();
}

}  // namespace

RZFrameTiles::RZFrameTiles(QObject* parent)
    : QObject(parent), alive_(std::make_shared<std::atomic<bool>>(true)) {
    cache_.setMaxCost(48 * 1024 * 1024);
    pool_.setMaxThreadCount(3);
}

RZFrameTiles::~RZFrameTiles() {
    alive_->store(false);
    pool_.clear();
    pool_.waitForDone();
}

void RZFrameTiles::waitForWorkers() {
    pool_.waitForDone();
}

QString RZFrameTiles::pathOf(const ContentInfo& content) {
    const bool photo = content.contentType == ContentType::photo;
    const QString name = (photo ? QLatin1String("p:") : QLatin1String("v:")) + content.fileName;
    auto found = paths_.constFind(name);
    if (found != paths_.constEnd()) return *found;
    const QString path = photo ? content.imagePath() : content.assetPath();
    paths_.insert(name, path);
    return path;
}

QImage RZFrameTiles::frame(const ContentInfo& content, double assetTime, int px, Fit fit) {
    const QString path = pathOf(content);
    if (path.isEmpty() || px <= 0) return {};
    const bool photo = content.contentType == ContentType::photo;
    // Tenths of a second: frames that close look alike at a tile's size.
    const qint64 tenth =
        photo || !std::isfinite(assetTime) ? 0 : qint64(std::llround(assetTime * 10));
    const QString key =
        QStringLiteral("%1|%2|%3|%4").arg(path).arg(tenth).arg(px).arg(fit == Fit::fill ? 0 : 1);
    if (const QImage* image = cache_.object(key)) return *image;
    if (pending_.contains(key)) return {};
    pending_.insert(key);
    Batch& batch = gathered_[path];
    batch.photo = photo;
    batch.requests.push_back({key, tenth / 10.0, px, fit});
    return {};
}

void RZFrameTiles::flush() {
    if (gathered_.empty()) return;
    std::map<QString, Batch> batches;
    batches.swap(gathered_);
    for (auto& [path, batch] : batches) {
        auto alive = alive_;
        QPointer<RZFrameTiles> self(this);
        auto post = [self](const QString& key, const QImage& image) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, key, image] {
                    if (self) self->arrived(key, image);
                },
                Qt::QueuedConnection);
        };
        // Frames in time order, so each decoder runs forward.
        std::sort(batch.requests.begin(), batch.requests.end(),
                  [](const Request& a, const Request& b) { return a.time < b.time; });
        if (batch.photo) {
            platform::foundation::startPooled(
                pool_, [alive, post, path = path, requests = std::move(batch.requests)] {
                    // One picture serves every tile of a photo; it is read once per size.
                    QHash<int, QImage> read;
                    for (const Request& request : requests) {
                        if (!alive->load()) return;
                        const int size = request.px * (request.fit == Fit::fill ? 1 : -1);
                        // A tile that cannot have its memory stays empty, as one of a bad file.
                        try {
                            if (!read.contains(size))
                                read.insert(size, readPhoto(path, request.px, request.fit));
                            post(request.key, sized(read.value(size), request.px, request.fit));
                        } catch (const std::exception&) {
                            post(request.key, QImage());
                        }
                    }
                });
            continue;
        }
        // A long strip is shared out in consecutive stretches between the workers, each with
        // a decoder of its own.
        const int n = int(batch.requests.size());
        const int parts = std::clamp(n / minFramesPerWorker, 1, pool_.maxThreadCount());
        for (int part = 0; part < parts; ++part) {
            std::vector<Request> requests(batch.requests.begin() + n * part / parts,
                                          batch.requests.begin() + n * (part + 1) / parts);
            platform::foundation::startPooled(pool_, [alive, post, path = path,
                                                      requests = std::move(requests)] {
                platform::media::AssetImageGenerator generator(platform::media::Asset::make(path));
                generator.appliesPreferredTrackTransform = true;
                generator.requestedTimeToleranceBefore = Time::zero();
                generator.requestedTimeToleranceAfter = Time::zero();
                for (const Request& request : requests) {
                    if (!alive->load()) return;
                    try {
                        const QImage image =
                            generator.imageAt(Time::withSeconds(request.time, 1'000'000'000));
                        post(request.key, sized(image, request.px, request.fit));
                    } catch (const std::exception&) {
                        post(request.key, QImage());
                    }
                }
            });
        }
    }
}

void RZFrameTiles::arrived(const QString& key, const QImage& image) {
    pending_.remove(key);
    // A frame that cannot be made is kept as a null picture, so it is not asked for again.
    const int cost = std::max<qsizetype>(1, image.sizeInBytes());
    cache_.insert(key, new QImage(image), cost);
    emit ready();
}

}  // namespace lumvik
