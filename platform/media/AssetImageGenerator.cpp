/*
 * Turns one requested time into one still image, from either an asset or a composition. imageAt
 * picks the path: an asset is read directly through a FrameSource that is kept between calls,
 * while a composition is drawn through a new pipeline for each call. Both paths clamp the time to
 * what exists, may move it to a nearby frame when the tolerances are not both zero, report the
 * time used and shrink the result to maximumSize. Requests change the shared state without a lock,
 * so calls on one generator must not overlap.
 */
#include "platform/media/AssetImageGenerator.h"

#include <QCoreApplication>

#include "platform/foundation/UnpooledImage.h"
#include "platform/media/FrameSource.h"
#include "platform/media/VideoFramePipeline.h"

namespace platform::media {
namespace {

// A box side of 0 or less sets no limit on that side. A 1920 × 1080 image in a 640 × 0 box is
// limited to 640 × 1080 and comes out as 640 × 360. An image that already fits is returned as it
// is, never enlarged.
QImage fitted(const QImage& image, QSize box) {
    const int width = box.width() > 0 ? box.width() : image.width();
    const int height = box.height() > 0 ? box.height() : image.height();
    if (image.width() <= width && image.height() <= height) return image;
    // Rounding can bring a very thin image's short side to 0: 4000 × 1 in a 100 × 100 box would
    // give 100 × 0. expandedTo keeps it at 1.
    const QSize size = image.size().scaled(width, height, Qt::KeepAspectRatio).expandedTo({1, 1});
    return foundation::reducedUnpooled(image, size.width(), size.height());
}

// A tolerance that is not numeric does not count as zero, so it leaves the search for a nearer
// frame on.
bool isZero(Time t) {
    return t.isNumeric() && t == Time::zero();
}

}  // namespace

class AssetImageGenerator::Impl {
  public:
    AssetPtr asset;
    std::shared_ptr<const MutableComposition> composition;
    VideoCompositionPtr video;
    // Assets: a one-track composition over the asset's first video track, and its frames.
    AssetTrackPtr track;
    std::unique_ptr<CompositionTrack> assetTrack;
    // Declared after assetTrack, so it is destroyed before the track it was built from.
    std::unique_ptr<FrameSource> frames;

    QImage assetImage(AssetImageGenerator& owner, Time requested, Time* actual, QString* error) {
        if (!asset->error().isEmpty()) return fail(error, asset->error());
        if (!track) {
            const auto tracks = asset->tracksWithMediaType(MediaType::video);
            if (tracks.empty())
                return fail(error, QCoreApplication::translate("Media", "%1 has no video track")
                                       .arg(asset->path()));
            track = tracks.front();
            assetTrack = std::make_unique<CompositionTrack>(1, MediaType::video);
            if (!assetTrack->insertTimeRange(track->timeRange, track, Time::zero(), error))
                return {};
            FrameSource::Options options;
            // Single images gain nothing from decoding ahead, and one request asks for at most two
            // frames: the one at t and the one after it.
            options.decodeAhead = 0;
            options.cacheCapacity = 2;
            frames = std::make_unique<FrameSource>(*assetTrack, options);
        }
        // Past the end the last frame shows; before the start the first.
        const TimeRange range = assetTrack->timeRange();
        Time t = maxTime(requested.isNumeric() ? requested : Time::zero(), Time::zero());
        // The range's end is exclusive, so step back one tick of its timescale: an end of 6000/600
        // gives 5999/600.
        if (t >= range.end()) t = range.end() - Time::make(1, range.end().timescale);
        FrameSource::Frame frame = frames->frameAt(t);
        if (!frame.buffer)
            return fail(
                error,
                frames->error().isEmpty()
                    ? QCoreApplication::translate("Media", "No frame at %1 s").arg(t.seconds())
                    : frames->error());
        if (!(isZero(owner.requestedTimeToleranceBefore) &&
              isZero(owner.requestedTimeToleranceAfter)) &&
            frame.assetTime < t) {
            // With tolerance, the frame starting nearest the asked time: maybe the next one.
            const FrameSource::Frame following = nextFrame(t, frame);
            // With frames at 0 and 40 ms and t at 30 ms, the next frame is 10 ms away against 30
            // ms, so it wins if the tolerance after is at least 10 ms. A tie keeps the earlier
            // frame.
            if (following.buffer && following.assetTime - t < t - frame.assetTime &&
                following.assetTime - t <= owner.requestedTimeToleranceAfter)
                frame = following;
        }
        if (actual) *actual = frame.assetTime;
        QImage image = frame.buffer->toImage();
        if (owner.appliesPreferredTrackTransform && !track->preferredTransform.isIdentity())
            image = image.transformed(track->preferredTransform);
        // Fitting comes after the turn, so the box limits the upright picture: 1920 × 1080 turned
        // a quarter fits 640 × 640 as 360 × 640.
        return fitted(image, owner.maximumSize);
    }

    // The frame after current: asked for one tick after current's start steps until it changes.
    FrameSource::Frame nextFrame(Time t, const FrameSource::Frame& current) {
        const Time step =
            track->minFrameDuration.isNumeric() ? track->minFrameDuration : Time::make(1, 30);
        const Time probe = current.assetTime + step;
        if (probe >= assetTrack->timeRange().end()) return {};
        FrameSource::Frame candidate = frames->frameAt(probe);
        // There is a single probe, one minimum frame duration after current's start. Where frames
        // are spaced unevenly it may still land on current, or on a frame starting before t;
        // neither is a later candidate, so the result is empty.
        if (candidate.assetTime <= current.assetTime || candidate.assetTime < t) return {};
        return candidate;
    }

    QImage compositionImage(AssetImageGenerator& owner, Time requested, Time* actual,
                            QString* error) {
        const FrameTimes all = VideoFramePipeline::outputTimes(*composition, *video,
                                                               {Time::invalid(), Time::invalid()});
        if (all.empty())
            return fail(error,
                        QCoreApplication::translate("Media", "The composition has no frames"));
        Time t = maxTime(requested.isNumeric() ? requested : Time::zero(), Time::zero());
        const Time last = all.back();
        if (t > last) {
            t = last;
        } else if (!(isZero(owner.requestedTimeToleranceBefore) &&
                     isZero(owner.requestedTimeToleranceAfter))) {
            // With tolerance, the nearest output frame time (the earlier one of two as near).
            const int64_t after = all.firstAtOrAfter(t);
            // t is no later than the last frame time here, so this index exists. With frames at
            // 1.00 and 1.04 s and t at 1.01 s, the earlier one is nearer and is used if the
            // tolerance before is at least 0.01 s. Otherwise t stays as asked.
            Time snapped = all[after];
            if (after > 0 && t - all[after - 1] <= snapped - t) snapped = all[after - 1];
            const bool allowed = snapped < t ? t - snapped <= owner.requestedTimeToleranceBefore
                                             : snapped - t <= owner.requestedTimeToleranceAfter;
            if (allowed) t = snapped;
        }
        VideoFramePipeline::Options options;
        // One microsecond from t: just long enough to ask for a single picture.
        options.range = {t, Time::make(1, 1000000)};
        options.requestsInFlight = 1;
        options.decodeAhead = 0;
        options.cacheCapacity = 1;
        VideoFramePipeline pipeline(composition, video, options);
        const auto output = pipeline.next();
        if (!output || output->kind != VideoFramePipeline::Output::Kind::frame || !output->frame)
            return fail(
                error,
                output && !output->error.isEmpty()
                    ? output->error
                    : QCoreApplication::translate("Media", "No frame at %1 s").arg(t.seconds()));
        if (actual) *actual = t;
        return fitted(output->frame->toImage(), owner.maximumSize);
    }

    // Returns a null image, so callers can report and leave in one statement; error may be null.
    static QImage fail(QString* error, const QString& reason) {
        if (error) *error = reason;
        return {};
    }
};

AssetImageGenerator::AssetImageGenerator(AssetPtr asset) : impl_(std::make_unique<Impl>()) {
    impl_->asset = std::move(asset);
}

AssetImageGenerator::AssetImageGenerator(std::shared_ptr<const MutableComposition> composition,
                                         VideoCompositionPtr videoComposition)
    : impl_(std::make_unique<Impl>()) {
    impl_->composition = std::move(composition);
    impl_->video = std::move(videoComposition);
}

AssetImageGenerator::~AssetImageGenerator() = default;

QImage AssetImageGenerator::imageAt(Time requested, Time* actualTime, QString* error) {
    if (error) error->clear();
    if (impl_->asset) return impl_->assetImage(*this, requested, actualTime, error);
    if (impl_->composition && impl_->video)
        return impl_->compositionImage(*this, requested, actualTime, error);
    if (impl_->composition) {
        // A composition without a video composition: its first video track, passed through.
        auto video = makePassthroughVideoComposition(*impl_->composition);
        if (!video)
            return Impl::fail(
                error, QCoreApplication::translate("Media", "The composition has no video track"));
        // Kept, so later calls take the branch above without building it again.
        impl_->video = video;
        return impl_->compositionImage(*this, requested, actualTime, error);
    }
    return Impl::fail(error, QCoreApplication::translate("Media", "Nothing to take an image of"));
}

}  // namespace platform::media
