#include "platform/media/AssetExportSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/media/AudioRenderer.h"
#include "platform/media/FFmpegUtil.h"
#include "platform/media/JobFailure.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/PassthroughCompositor.h"
#include "platform/media/SourcePictures.h"
#include "platform/media/VideoFramePipeline.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/frame.h>
}

namespace platform::media {
namespace {

// Every media file the composition's tracks read, once each, with the latest of its times that
// a video track reads (zero for sound only: a sound's declared length may be an estimate).
std::map<QString, Time> sourceFiles(const MutableComposition& composition) {
    std::map<QString, Time> files;
    for (const auto& track : composition.tracks())
        for (const auto& segment : track->segments())
            if (segment.sourceTrack) {
                Time& end = files.try_emplace(segment.sourceTrack->assetPath, Time::zero())
                                .first->second;
                if (track->mediaType() == MediaType::video)
                    end = maxTime(end, segment.sourceRange.end());
            }
    return files;
}

// A file ending this much before the time read from it is cut short rather than rounded.
const Time kShortfall = Time::make(1, 4);

// Whether an opened file stops before used: its index points past its end, or (without an
// index that could tell) its last packets end before used.
bool endsBefore(AVFormatContext* format, Time used) {
    if (isCutShort(format)) return true;
    if (used <= kShortfall || hasIndex(format)) return false;
    const std::optional<Time> end = packetsEnd(format);
    return end && *end + kShortfall < used;
}

// Sound is rendered in chunks of at most this length; a sound-only export's progress advances per
// chunk.
const Time kSoundChunk = Time::make(1, 2);
// As for project exports: beyond a day the times no longer fit the nanosecond clocks comfortably.
const Time kLongestExport = Time::make(24 * 60 * 60, 1);

struct PresetTraits {
    bool video;
    QSize box;  // the size the movie must fit in (landscape; swapped for portrait); empty = any
    int crf;
    const QString& fileType;
};

std::optional<PresetTraits> traitsOf(const QString& preset) {
    if (preset == ExportPreset::highestQuality)
        return PresetTraits{true, {}, 18, FileType::quickTimeMovie};
    if (preset == ExportPreset::preset1920x1080)
        return PresetTraits{true, {1920, 1080}, 20, FileType::quickTimeMovie};
    if (preset == ExportPreset::appleM4A) return PresetTraits{false, {}, 0, FileType::appleM4A};
    return std::nullopt;
}

// x264's speed and memory: "veryfast" keeps a short lookahead (about 3 times faster than
// "medium" and half its memory at 1080 × 1920, for somewhat larger files at the same quality).
// One frame thread per core the process may run on (fewer than the machine's under an affinity
// mask, where more threads only take turns): at 4 the encoder alone took 1.6 times as long as a
// plain transcode on 8 cores; each thread holds a few frames (about 25 MB more at 1080 × 1920),
// so 16 at most.
const QByteArray kEncoderPreset = "veryfast";
int encoderThreads() {
    return std::clamp(av_cpu_count(), 1, 16);
}

// size fitted within box (turned to size's orientation), never enlarged.
QSizeF fitted(QSizeF size, QSize box) {
    if (box.isEmpty() || size.isEmpty()) return size;
    if (size.height() > size.width()) box.transpose();
    const double scale = std::min({1.0, box.width() / size.width(), box.height() / size.height()});
    return {std::round(size.width() * scale), std::round(size.height() * scale)};
}

bool hasSound(const MutableComposition& composition) {
    for (const CompositionTrackPtr& track : composition.tracksWithMediaType(MediaType::audio))
        for (const CompositionTrackSegment& segment : track->segments())
            if (!segment.isEmpty()) return true;
    return false;
}

Time soundEnd(const MutableComposition& composition) {
    Time end = Time::zero();
    for (const CompositionTrackPtr& track : composition.tracksWithMediaType(MediaType::audio))
        end = maxTime(end, track->timeRange().end());
    return end;
}

// The asset as a composition: its first video track and all its sound tracks, each whole.
std::shared_ptr<MutableComposition> compositionOf(const Asset& asset) {
    auto composition = std::make_shared<MutableComposition>();
    std::vector<AssetTrackPtr> tracks;
    const auto videos = asset.tracksWithMediaType(MediaType::video);
    if (!videos.empty()) tracks.push_back(videos.front());
    for (const AssetTrackPtr& track : asset.tracksWithMediaType(MediaType::audio))
        tracks.push_back(track);
    for (const AssetTrackPtr& source : tracks) {
        CompositionTrackPtr track = composition->addMutableTrack(source->mediaType);
        if (!track->insertTimeRange(source->timeRange, source, Time::zero())) {
            composition->removeTrack(track);  // an empty track has nothing to give
            continue;
        }
        track->setPreferredTransform(source->preferredTransform);
    }
    if (!videos.empty()) composition->setNaturalSize(videos.front()->naturalSize);
    return composition;
}

}  // namespace

struct AssetExportSession::Plan {
    std::shared_ptr<const MutableComposition> composition;
    VideoCompositionPtr video;  // null for sound only
    TimeRange range;
    bool sound = false;
    MovieWriterSettings settings;
    // The asset's own frames go to the encoder as decoded (scaled if need be): nothing is drawn
    // over them or turned, so the compositor's round trip through BGRA would only cost time.
    bool passesPictures = false;
};

AssetExportSession::AssetExportSession(AssetPtr asset, QString presetName)
    : asset_(std::move(asset)), presetName_(std::move(presetName)) {}

AssetExportSession::AssetExportSession(std::shared_ptr<const MutableComposition> composition,
                                       QString presetName)
    : composition_(std::move(composition)), presetName_(std::move(presetName)) {}

bool AssetExportSession::isKnownPreset(const QString& presetName) {
    return traitsOf(presetName).has_value();
}

std::shared_ptr<AssetExportSession> AssetExportSession::make(AssetPtr asset,
                                                             const QString& presetName) {
    if (!isKnownPreset(presetName)) return nullptr;
    return std::make_shared<AssetExportSession>(std::move(asset), presetName);
}

std::shared_ptr<AssetExportSession> AssetExportSession::make(
    std::shared_ptr<const MutableComposition> composition, const QString& presetName) {
    if (!isKnownPreset(presetName)) return nullptr;
    return std::make_shared<AssetExportSession>(std::move(composition), presetName);
}

AssetExportSession::~AssetExportSession() {
    cancelExport();
    if (!worker_.joinable()) return;
    if (worker_.get_id() == std::this_thread::get_id())
        worker_.detach();  // destroyed by its own completion: the worker touches nothing after it
    else
        worker_.join();
}

QString AssetExportSession::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void AssetExportSession::cancelExport() {
    cancelled_ = true;
    std::lock_guard lock(mutex_);
    if (cancelPipeline_) cancelPipeline_();
}

void AssetExportSession::exportAsynchronously(std::function<void()> completion) {
    Status expected = Status::unknown;
    if (!status_.compare_exchange_strong(expected, Status::waiting)) return;
    // The worker waits until worker_ is set: a quick completion may destroy the session.
    std::unique_lock lock(mutex_);
    auto shared = std::make_shared<std::function<void()>>(std::move(completion));
    try {
        worker_ = std::thread([this, shared] {
            { std::lock_guard started(mutex_); }
            run(std::move(*shared));
        });
    } catch (const std::system_error& refused) {
        // No worker: the export fails here, and its completion is called on this thread.
        error_ = QCoreApplication::translate("Media", "Export to %1 failed: %2")
                     .arg(QDir::toNativeSeparators(outputURL), jobFailureReason(refused));
        lock.unlock();
        status_ = Status::failed;
        if (*shared) (*shared)();
    }
}

void AssetExportSession::setProgress(int64_t done, int64_t total) {
    // 1 is kept for the finished file: the encoder still holds the last frames.
    const double share = total > 0 ? double(done) / double(total) : 0.0;
    progress_ = float(std::min(share, 0.99));
}

void AssetExportSession::run(std::function<void()> completion) {
    QString reason;
    bool ok = false;
    if (!cancelled_) {
        status_ = Status::exporting;
        // Memory or a thread the system refuses fails this export, not the process; the
        // writer, gone with the unwinding, leaves outputURL as it was.
        const auto failed = [&](const QString& why) {
            reason = QCoreApplication::translate("Media", "Export to %1 failed: %2")
                         .arg(QDir::toNativeSeparators(outputURL), why);
            ok = false;
        };
        try {
            Plan p;
            ok = plan(p, &reason) && (p.video ? exportMovie(p, &reason) : exportSound(p, &reason));
        } catch (const std::exception& error) {
            failed(jobFailureReason(error));
        } catch (...) {
            failed(unknownJobFailureReason());
        }
    }
    {
        std::lock_guard lock(mutex_);
        cancelPipeline_ = nullptr;
        if (!ok && !cancelled_) error_ = reason;
    }
    if (ok) progress_ = 1;
    status_ = ok ? Status::completed : cancelled_ ? Status::cancelled : Status::failed;
    // Last: the completion may destroy this session.
    if (completion) completion();
}

bool AssetExportSession::plan(Plan& p, QString* error) const {
    const QString shown = QDir::toNativeSeparators(outputURL);
    auto failure = [&](const QString& why) {
        *error = QCoreApplication::translate("Media", "Export to %1 failed: %2").arg(shown, why);
        return false;
    };
    const std::optional<PresetTraits> traits = traitsOf(presetName_);
    if (!traits) return failure(QStringLiteral("unknown preset \"%1\"").arg(presetName_));
    if (outputURL.isEmpty())
        return failure(QCoreApplication::translate("Media", "no output file given"));
    const QString fileType = outputFileType.isEmpty() ? traits->fileType : outputFileType;
    if (fileType != traits->fileType)
        return failure(QStringLiteral("the preset %1 cannot write \"%2\" files")
                           .arg(presetName_, outputFileType));
    const QFileInfo target(outputURL);
    if (target.isDir())
        return failure(QCoreApplication::translate("Media", "the output path is a folder"));
    if (!replacesExistingFile && (target.exists() || target.isSymLink()))
        return failure(QCoreApplication::translate("Media", "a file already exists there"));
    if (!target.absoluteDir().exists())
        return failure(QCoreApplication::translate("Media", "the folder %1 does not exist")
                           .arg(QDir::toNativeSeparators(target.absolutePath())));

    if (asset_) {
        if (!asset_->error().isEmpty()) return failure(asset_->error());
        p.composition = compositionOf(*asset_);
    } else {
        p.composition = composition_;
    }
    if (!p.composition) return failure(QCoreApplication::translate("Media", "nothing to export"));
    const MutableComposition& composition = *p.composition;
    // A source cut short would export as a movie that silently stops early, or freezes on its
    // last frame. Its index says so, or else its last packets: nothing needs decoding.
    for (const auto& [source, used] : sourceFiles(composition)) {
        FormatContextPtr format;
        if (openContainer(source, format).isEmpty() && endsBefore(format.get(), used))
            return failure(QCoreApplication::translate("Media", "%1: the file is cut short")
                               .arg(QFileInfo(source).fileName()));
    }
    p.sound = hasSound(composition);

    Time end = composition.duration();
    if (traits->video) {
        p.video = videoComposition;
        QSizeF size;
        if (p.video) {
            size = fitted(QSizeF(p.video->renderPixelSize()), traits->box);
            if (!p.video->instructions.empty()) {
                Time lastInstructionEnd = Time::zero();
                for (const InstructionPtr& instruction : p.video->instructions)
                    lastInstructionEnd =
                        maxTime(lastInstructionEnd, instruction->timeRange().end());
                end = minTime(end, lastInstructionEnd);
            }
        } else {
            const auto tracks = composition.tracksWithMediaType(MediaType::video);
            if (tracks.empty() || tracks.front()->naturalSize().isEmpty())
                return failure(
                    QCoreApplication::translate("Media", "the source has no video track"));
            const CompositionTrack& track = *tracks.front();
            const QRectF upright =
                track.preferredTransform().mapRect(QRectF(QPointF(0, 0), track.naturalSize()));
            size = fitted(upright.size(), traits->box);
            p.video = makePassthroughVideoComposition(composition, size);
            if (!p.video)
                return failure(
                    QCoreApplication::translate("Media", "the source has no video track"));
            const QTransform& turn = track.preferredTransform();
            p.passesPictures =
                asset_ && turn.m11() == 1 && turn.m12() == 0 && turn.m21() == 0 && turn.m22() == 1;
        }
        VideoEncoding encoding;
        encoding.width = evenDimension(int(std::lround(size.width())));
        encoding.height = evenDimension(int(std::lround(size.height())));
        encoding.frameDuration = p.video->frameDuration;
        encoding.crf = traits->crf;
        encoding.preset = kEncoderPreset;
        encoding.threads = encoderThreads();
        p.settings.video = encoding;
        p.settings.container = MovieContainer::quickTimeMovie;
    } else {
        if (!p.sound)
            return failure(QCoreApplication::translate("Media", "the source has no sound track"));
        end = soundEnd(composition);
        p.settings.container = MovieContainer::m4a;
    }
    if (p.sound) p.settings.audio = AudioEncoding{};

    p.range = TimeRange::fromTo(Time::zero(), end);
    if (timeRange) p.range = p.range.intersection(*timeRange);
    if (p.range.isEmpty())
        return failure(QCoreApplication::translate("Media", "the time range to export is empty"));
    // Only a file whose declared times lie gets here: a movie longer than a day cannot be made.
    if (p.range.duration > kLongestExport)
        return failure(QCoreApplication::translate(
                           "Media", "the source says it lasts %1 s, which is not a movie's length")
                           .arg(p.range.duration.seconds()));
    return true;
}

bool AssetExportSession::exportMovie(const Plan& p, QString* error) {
    const FrameTimes times = VideoFramePipeline::outputTimes(*p.composition, *p.video, p.range);
    const auto total = int64_t(times.size());
    std::optional<SourcePictures> pictures;
    std::shared_ptr<AVFrame> firstPicture;
    std::optional<VideoFramePipeline> pipeline;
    std::unique_ptr<MovieWriter> writer;
    // The cancel hook points at pipeline and writer: it goes before they do, however this ends.
    struct Unhook {
        AssetExportSession* session;
        ~Unhook() {
            std::lock_guard lock(session->mutex_);
            session->cancelPipeline_ = nullptr;
        }
    } unhook{this};
    MovieWriterSettings settings = p.settings;
    if (p.passesPictures) {
        pictures.emplace(p.composition->tracksWithMediaType(MediaType::video).front());
        // The movie keeps the source's colour tags, as its pictures keep their colours.
        if (total > 0) firstPicture = pictures->pictureAt(times.front());
        if (firstPicture) {
            settings.video->colourPrimaries = firstPicture->color_primaries;
            settings.video->colourTransfer = firstPicture->color_trc;
            settings.video->colourMatrix = firstPicture->colorspace;
        }
    } else {
        // The pipeline starts on the first frames (opening their sources) while the encoder
        // starts.
        VideoFramePipeline::Options options;
        options.range = p.range;
        pipeline.emplace(p.composition, p.video, options);
        std::lock_guard lock(mutex_);
        cancelPipeline_ = [&pipeline] { pipeline->cancel(); };
    }
    if (cancelled_ && pipeline) pipeline->cancel();
    writer = MovieWriter::create(outputURL, settings, error);
    if (!writer) {
        std::lock_guard lock(mutex_);
        cancelPipeline_ = nullptr;
        return false;
    }
    std::optional<AudioRenderer> sound;
    if (p.sound) sound.emplace(p.composition, audioMix);

    Time soundDone = p.range.start;
    auto fail = [&](const QString& why) {
        {
            std::lock_guard lock(mutex_);
            cancelPipeline_ = nullptr;
        }
        writer->cancel();
        *error = why;
        return false;
    };
    for (int64_t i = 0; i < total; ++i) {
        // The first frame starts the movie; each frame lasts until the next one.
        const Time from = i == 0 ? p.range.start : times[i];
        const Time to = i + 1 < total ? times[i + 1] : p.range.end();
        if (pictures) {
            std::shared_ptr<AVFrame> picture =
                i == 0 ? std::move(firstPicture) : pictures->pictureAt(times[i]);
            if (cancelled_) return fail(QString());
            if (!picture)
                return fail(pictures->error().isEmpty()
                                ? QCoreApplication::translate(
                                      "Media", "Export to %1 failed: the frames ended early")
                                      .arg(QDir::toNativeSeparators(outputURL))
                                : pictures->error());
            if (!writer->appendVideoPicture(picture, from - p.range.start, to - from))
                return fail(writer->error());
        } else {
            std::optional<VideoFramePipeline::Output> output = pipeline->next();
            if (cancelled_ ||
                (output && output->kind == VideoFramePipeline::Output::Kind::cancelled))
                return fail(QString());
            if (!output)
                return fail(QCoreApplication::translate(
                                "Media", "Export to %1 failed: the frames ended early")
                                .arg(QDir::toNativeSeparators(outputURL)));
            if (output->kind == VideoFramePipeline::Output::Kind::error) return fail(output->error);
            if (!writer->appendVideoFrame(std::move(output->frame), from - p.range.start,
                                          to - from))
                return fail(writer->error());
        }
        // The sound up to the frame's end, in pieces: frames may be far apart.
        while (sound && soundDone < to) {
            const Time until = minTime(soundDone + kSoundChunk, to);
            std::vector<float> samples = sound->render(TimeRange::fromTo(soundDone, until));
            soundDone = until;
            if (!sound->error().isEmpty()) return fail(sound->error());
            if (!writer->appendAudio(std::move(samples))) return fail(writer->error());
            if (cancelled_) return fail(QString());
        }
        setProgress(i + 1, total);
    }
    {
        // A cancel while the encoder drains still leaves outputURL as it was.
        std::lock_guard lock(mutex_);
        cancelPipeline_ = [&writer] { writer->abandon(); };
    }
    if (cancelled_) return fail(QString());
    const bool finished = writer->finish();
    {
        std::lock_guard lock(mutex_);
        cancelPipeline_ = nullptr;
    }
    if (!finished) *error = writer->error();
    return finished;
}

bool AssetExportSession::exportSound(const Plan& p, QString* error) {
    std::unique_ptr<MovieWriter> writer = MovieWriter::create(outputURL, p.settings, error);
    if (!writer) return false;
    AudioRenderer sound(p.composition, audioMix);
    const double chunks = std::ceil(p.range.duration.seconds() / kSoundChunk.seconds());
    const auto total = std::max<int64_t>(1, int64_t(chunks));
    Time at = p.range.start;
    for (int64_t i = 0; i < total; ++i) {
        if (cancelled_) {
            writer->cancel();
            return false;
        }
        const Time to = i + 1 < total ? minTime(at + kSoundChunk, p.range.end()) : p.range.end();
        std::vector<float> samples = sound.render(TimeRange::fromTo(at, to));
        at = to;
        if (!sound.error().isEmpty() || !writer->appendAudio(std::move(samples))) {
            *error = sound.error().isEmpty() ? writer->error() : sound.error();
            writer->cancel();
            return false;
        }
        setProgress(i + 1, total);
    }
    if (!writer->finish()) {
        *error = writer->error();
        return false;
    }
    return true;
}

}  // namespace platform::media
