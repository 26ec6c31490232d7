#pragma once
// A media file opened for its facts: duration and tracks (kind, id, time range, size, preferred
// transform, frame rate, sound format). Opening reads only the container's header; decoding is
// the frame source's job. An asset that cannot be read has no tracks, duration zero and says why
// in error(). Immutable once made; safe to share between threads.

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/media/Time.h"

namespace platform::media {

enum class MediaType { video, audio };

using TrackID = int32_t;
// No track: an id the composition chooses, or "no passthrough track".
constexpr TrackID kInvalidTrackID = 0;

struct AssetTrack {
    QString assetPath;                  // the file the track belongs to
    TrackID trackID = kInvalidTrackID;  // the container's track id (QuickTime's), else 1, 2, …
    int streamIndex = -1;               // the stream's index in the container
    MediaType mediaType = MediaType::video;
    TimeRange timeRange;                      // [0, track duration)
    Time minFrameDuration = Time::invalid();  // video: one frame at the nominal rate

    // Video: the coded size, and the transform that turns it upright. For a right-angle display
    // matrix the transform maps the rectangle (0, 0, w, h) onto (0, 0, w', h') where (w', h') is
    // the displayed size: rotation by +90° (clockwise on screen) is QTransform(0, 1, -1, 0, h, 0),
    // by 180° (-1, 0, 0, -1, w, h), by 270° (0, -1, 1, 0, 0, w). QTransform(m11, m12, m21, m22,
    // dx, dy) maps (x, y) to (m11·x + m21·y + dx, m12·x + m22·y + dy).
    QSizeF naturalSize;
    QTransform preferredTransform;
    float nominalFrameRate = 0;

    // Audio.
    int sampleRate = 0;
    int channelCount = 0;

    // naturalSize mapped through preferredTransform, components made positive.
    QSizeF displaySize() const;
};

using AssetTrackPtr = std::shared_ptr<const AssetTrack>;

class Asset {
  public:
    // Reads the file's header; never null, check error().
    static std::shared_ptr<Asset> make(const QString& path);

    const QString& path() const { return path_; }
    // The longest track's end; zero for an unreadable file.
    Time duration() const { return duration_; }
    const std::vector<AssetTrackPtr>& tracks() const { return tracks_; }
    std::vector<AssetTrackPtr> tracksWithMediaType(MediaType type) const;
    AssetTrackPtr trackWithTrackID(TrackID id) const;
    bool hasAudio() const;
    bool hasVideo() const;
    // When the movie was recorded: the container's "creation_time" (UTC); invalid when absent.
    const QDateTime& creationDate() const { return creationDate_; }
    // Empty when readable; otherwise one plain line naming the file and the reason.
    const QString& error() const { return error_; }

  private:
    Asset() = default;
    QString path_;
    QString error_;
    Time duration_ = Time::zero();
    QDateTime creationDate_;
    std::vector<AssetTrackPtr> tracks_;
};

using AssetPtr = std::shared_ptr<Asset>;

}  // namespace platform::media
