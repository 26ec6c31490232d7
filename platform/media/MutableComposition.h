#pragma once
// An edit of asset tracks on a timeline: each composition track is a list of segments that show a
// range of a source track (possibly stretched) or nothing. Built on one thread; once handed to a
// player, image generator or export session it is only read, and may then be read from any thread.

#include <QSizeF>
#include <QString>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

#include "platform/media/Asset.h"

namespace platform::media {

struct CompositionTrackSegment {
    AssetTrackPtr sourceTrack;  // null for an empty segment
    TimeRange sourceRange;      // in the source track's time; unused when empty
    TimeRange targetRange;      // in the composition's time

    bool isEmpty() const { return !sourceTrack; }
};

// A composition time mapped onto the segment under it.
struct SourceTime {
    AssetTrackPtr track;
    Time time;  // asset time; exact unless a stretch needs a timescale too fine to hold
};

class CompositionTrack {
  public:
    CompositionTrack(TrackID id, MediaType type) : trackID_(id), mediaType_(type) {}

    TrackID trackID() const { return trackID_; }
    MediaType mediaType() const { return mediaType_; }
    const std::vector<CompositionTrackSegment>& segments() const { return segments_; }
    // [0, end of the last segment).
    TimeRange timeRange() const;
    // The coded size of the first source track; empty for a track without sources.
    QSizeF naturalSize() const;
    QTransform preferredTransform() const { return preferredTransform_; }
    void setPreferredTransform(const QTransform& transform) { preferredTransform_ = transform; }
    // What the track shows, in the words of its maker ("background 1"), to name it in a failure;
    // empty: the track is named by its id.
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Inserts range of source at `at`, moving what lies at and after `at` later by the range's
    // length; a gap between the track's end and `at` becomes an empty segment. Fails, leaving the
    // track as it was, for an invalid or empty range, a track of another media type, or a range
    // outside the source track (its end may pass the track's end by kInsertionEndTolerance).
    [[nodiscard]] bool insertTimeRange(const TimeRange& range, const AssetTrackPtr& source, Time at,
                                       QString* error = nullptr);
    // Inserts nothing for range.duration at range.start, moving later segments.
    void insertEmptyTimeRange(const TimeRange& range);
    // Stretches what lies in range to last toDuration; later segments move by the difference.
    void scaleTimeRange(const TimeRange& range, Time toDuration);
    // Removes what lies in range; later segments move earlier.
    void removeTimeRange(const TimeRange& range);

    // The segment whose target range holds t, or null (before 0 or at and after the end).
    const CompositionTrackSegment* segmentForTrackTime(Time t) const;
    // The asset track and time shown at t; nothing in an empty segment or outside the track.
    std::optional<SourceTime> sourceTimeFor(Time compositionTime) const;

    // How far an inserted range's end may pass the source track's end (containers round track
    // durations; callers derive ranges from seconds).
    static Time insertionEndTolerance() { return Time::make(1, 10); }

  private:
    // Splits the segment under t so that a segment starts at t (nothing to do at a boundary).
    void splitAt(Time t);
    void shiftFrom(size_t index, Time by);

    TrackID trackID_;
    MediaType mediaType_;
    QTransform preferredTransform_;
    QString title_;
    std::vector<CompositionTrackSegment> segments_;
};

using CompositionTrackPtr = std::shared_ptr<CompositionTrack>;

class MutableComposition {
  public:
    // A new track; with kInvalidTrackID the composition picks the next free id. Null when the
    // asked id is taken or negative.
    CompositionTrackPtr addMutableTrack(MediaType type, TrackID preferredTrackID = kInvalidTrackID);
    void removeTrack(const CompositionTrackPtr& track);
    const std::vector<CompositionTrackPtr>& tracks() const { return tracks_; }
    std::vector<CompositionTrackPtr> tracksWithMediaType(MediaType type) const;
    CompositionTrackPtr trackWithID(TrackID id) const;
    // The latest end of any track.
    Time duration() const;
    QSizeF naturalSize() const { return naturalSize_; }
    void setNaturalSize(const QSizeF& size) { naturalSize_ = size; }

  private:
    std::vector<CompositionTrackPtr> tracks_;
    QSizeF naturalSize_;
};

using MutableCompositionPtr = std::shared_ptr<MutableComposition>;

}  // namespace platform::media
