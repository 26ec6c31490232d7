#pragma once
// Exports an asset or a composition to a file by preset: a QuickTime movie (H.264, yuv420p,
// BT.709, AAC) or an M4A sound file (AAC). Video frames come from the video composition's
// compositor through the frame pipeline; without a video composition the first video track is
// drawn upright, scaled by the preset. An asset's track that needs no turning skips the drawing:
// its frames go to the encoder as decoded (scaled by the preset, in video range), keeping the
// source's colour tags. Sound is the audio tracks mixed at the audio mix's volumes.
//
// Set the fields, then call exportAsynchronously once. The export runs on worker threads; the
// completion is called exactly once, from a worker thread, after status() has its final value.
// status(), error() and progress() may be read from any thread at any time; cancelExport() may be
// called from any thread. An export that fails or is cancelled leaves outputURL as it was. An
// existing file there is not replaced (the export fails instead) unless replacesExistingFile is
// set: the movie is then written beside it and takes its place only once it is complete.
//
// Choices of our own: with a video composition the movie ends where its last instruction ends
// when that is before the composition's end (there is nothing to draw after it); video times
// start at the first frame; progress reaches 1 only when the file is complete.

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/media/Asset.h"
#include "platform/media/AudioMix.h"
#include "platform/media/MutableComposition.h"
#include "platform/media/VideoComposition.h"

namespace platform::media {

namespace ExportPreset {
// Keeps the render size (made even).
inline const QString highestQuality = QStringLiteral("AVAssetExportPresetHighestQuality");
// Fits within 1920 × 1080 (1080 × 1920 for a portrait movie), never enlarging.
inline const QString preset1920x1080 = QStringLiteral("AVAssetExportPreset1920x1080");
// Sound only, AAC in an M4A file.
inline const QString appleM4A = QStringLiteral("AVAssetExportPresetAppleM4A");
}  // namespace ExportPreset

namespace FileType {
inline const QString quickTimeMovie = QStringLiteral("com.apple.quicktime-movie");
inline const QString appleM4A = QStringLiteral("com.apple.m4a-audio");
}  // namespace FileType

class AssetExportSession {
  public:
    enum class Status { unknown, waiting, exporting, completed, failed, cancelled };

    // Every track of the asset: its first video track and all its sound.
    AssetExportSession(AssetPtr asset, QString presetName);
    AssetExportSession(std::shared_ptr<const MutableComposition> composition, QString presetName);
    // A session, or null for a preset name this platform does not know.
    static std::shared_ptr<AssetExportSession> make(AssetPtr asset, const QString& presetName);
    static std::shared_ptr<AssetExportSession> make(
        std::shared_ptr<const MutableComposition> composition, const QString& presetName);
    static bool isKnownPreset(const QString& presetName);

    // Cancels a running export and waits for it, unless called from the completion.
    ~AssetExportSession();
    AssetExportSession(const AssetExportSession&) = delete;
    AssetExportSession& operator=(const AssetExportSession&) = delete;

    const QString& presetName() const { return presetName_; }

    // Set before exportAsynchronously.
    QString outputURL;       // a file path
    QString outputFileType;  // FileType::quickTimeMovie or FileType::appleM4A
    VideoCompositionPtr videoComposition;
    AudioMixPtr audioMix;
    std::optional<TimeRange> timeRange;  // none: the whole source
    bool replacesExistingFile = false;   // a choice of our own; see above

    // Starts the export; a second call does nothing (its completion is never called).
    void exportAsynchronously(std::function<void()> completion);
    void cancelExport();

    Status status() const { return status_.load(); }
    // Why the export failed: one plain line; empty otherwise.
    QString error() const;
    // Frames (or, for sound only, chunks) written over those to write, 0 to 1.
    float progress() const { return progress_.load(); }

  private:
    struct Plan;
    void run(std::function<void()> completion);
    bool plan(Plan& plan, QString* error) const;
    bool exportMovie(const Plan& plan, QString* error);
    bool exportSound(const Plan& plan, QString* error);
    void setProgress(int64_t done, int64_t total);

    AssetPtr asset_;
    std::shared_ptr<const MutableComposition> composition_;
    const QString presetName_;

    std::atomic<Status> status_{Status::unknown};
    std::atomic<float> progress_{0};
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    QString error_;
    std::function<void()> cancelPipeline_;  // set while frames are being made
    std::thread worker_;
};

using AssetExportSessionPtr = std::shared_ptr<AssetExportSession>;

}  // namespace platform::media
