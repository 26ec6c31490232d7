/*
 * Edits tracks made of segments, each mapping a stretch of composition time to a stretch of a
 * source track or to a gap. Segments start at zero, stay sorted and touch one another, and lookups
 * rely on that. The edits first call splitAt so that their limits fall on segment borders, then
 * move, drop or stretch whole segments. Where source and target durations differ the segment plays
 * at another speed, and scaleOffset converts offsets between the two. MutableComposition holds the
 * tracks and gives out their IDs.
 */
#include "platform/media/MutableComposition.h"

#include <QCoreApplication>
#include <algorithm>

namespace platform::media {
namespace {

using Wide = __int128;

// Integer division in C++ drops the fraction towards zero; this rounds towards minus infinity. For
// -7 / 2 the quotient is -3 with a remainder, the signs differ, and the result becomes -4.
Wide divideDown(Wide numerator, Wide denominator) {
    Wide quotient = numerator / denominator;
    if (numerator % denominator != 0 && ((numerator < 0) != (denominator < 0))) --quotient;
    return quotient;
}

// Euclid's algorithm on absolute values. With a zero first argument it gives the size of the
// second, so a zero offset reduces to 0/1 in scaleOffset.
Wide gcd(Wide a, Wide b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// offset × numerator / denominator: exact when the reduced fraction's timescale fits, else at the
// given timescale, down or to the nearest.
Time scaleOffset(Time offset, Time numerator, Time denominator, int32_t timescale, bool nearest) {
    if (!offset.isNumeric() || !numerator.isNumeric() || !denominator.isNumeric() ||
        denominator.value == 0)
        return Time::invalid();
    // Both ratio terms at one timescale so that only their values matter.
    const int32_t common = (numerator + denominator).timescale;
    const int64_t n = numerator.convertScale(common).value;
    const int64_t d = denominator.convertScale(common).value;
    // A product of two 64-bit values can exceed 64 bits, hence the wide type. An offset of 10/30
    // with n = 1 and d = 2 gives 10/60, reduced below to 1/6.
    Wide top = Wide(offset.value) * n;
    Wide bottom = Wide(offset.timescale) * d;
    // Moves the sign to the top, since bottom becomes a timescale and must be positive.
    if (bottom < 0) {
        top = -top;
        bottom = -bottom;
    }
    const Wide divisor = gcd(top, bottom);
    if (divisor > 1) {
        top /= divisor;
        bottom /= divisor;
    }
    if (bottom <= INT32_MAX && top <= INT64_MAX && top >= -INT64_MAX)
        return Time::make(int64_t(top), int32_t(bottom));
    top *= timescale;
    // Adding half the divisor before rounding down gives the nearest tick: 7/4 becomes 9/4 and
    // then 2, where rounding down alone gives 1.
    if (nearest) top += (top < 0 ? -bottom : bottom) / 2;
    return Time::make(int64_t(divideDown(top, bottom)), timescale);
}

}  // namespace

// The last segment's end is the track's end because segments are sorted. The range starts at zero
// even when the track opens with a gap.
TimeRange CompositionTrack::timeRange() const {
    if (segments_.empty()) return {};
    return TimeRange::fromTo(Time::zero(), segments_.back().targetRange.end());
}

QSizeF CompositionTrack::naturalSize() const {
    for (const auto& segment : segments_)
        if (segment.sourceTrack) return segment.sourceTrack->naturalSize;
    return {};
}

// Cuts the segment that has t strictly inside it. On a border or outside the track nothing
// changes, so callers need not check first.
void CompositionTrack::splitAt(Time t) {
    for (size_t i = 0; i < segments_.size(); ++i) {
        // A copy, not a reference: the insert below can reallocate the vector.
        const CompositionTrackSegment segment = segments_[i];
        const TimeRange target = segment.targetRange;
        if (!(t > target.start && t < target.end())) continue;
        CompositionTrackSegment first = segment, second = segment;
        first.targetRange = TimeRange::fromTo(target.start, t);
        second.targetRange = TimeRange::fromTo(t, target.end());
        if (!segment.isEmpty()) {
            const TimeRange source = segment.sourceRange;
            Time cut;
            if (source.duration == target.duration)
                cut = source.start + (t - target.start);
            else
                cut = source.start + scaleOffset(t - target.start, source.duration, target.duration,
                                                 (source.start + source.duration).timescale, true);
            first.sourceRange = TimeRange::fromTo(source.start, cut);
            second.sourceRange = TimeRange::fromTo(cut, source.end());
        }
        segments_[i] = first;
        segments_.insert(segments_.begin() + long(i) + 1, second);
        return;
    }
}

// Moves only the starts and keeps the durations. This opens a hole of length by in front of index,
// which the caller must fill to keep the segments touching.
void CompositionTrack::shiftFrom(size_t index, Time by) {
    for (size_t i = index; i < segments_.size(); ++i) segments_[i].targetRange.start += by;
}

bool CompositionTrack::insertTimeRange(const TimeRange& range, const AssetTrackPtr& source, Time at,
                                       QString* error) {
    auto fail = [&](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    // All checks come before the first change, so a refused insertion leaves the track as it was.
    if (!source) return fail(QCoreApplication::translate("Media", "No source track"));
    if (source->mediaType != mediaType_)
        return fail(
            QCoreApplication::translate("Media", "Track %1 of %2 is not of this track's media type")
                .arg(source->trackID)
                .arg(source->assetPath));
    if (!range.start.isNumeric() || !range.duration.isNumeric() || range.isEmpty())
        return fail(QCoreApplication::translate("Media", "Empty or invalid time range"));
    if (!at.isNumeric() || at < Time::zero())
        return fail(QCoreApplication::translate("Media", "Invalid insertion time"));
    const TimeRange available = source->timeRange;
    // Only the end of the range is given a tolerance; its start must lie within the source track.
    if (range.start < available.start || range.start >= available.end() ||
        range.end() > available.end() + insertionEndTolerance())
        return fail(QCoreApplication::translate(
                        "Media", "Time range %1–%2 s lies outside the source track (0–%3 s)")
                        .arg(range.start.seconds())
                        .arg(range.end().seconds())
                        .arg(available.end().seconds()));

    const Time end = timeRange().end();
    // Past the end, a gap fills the space: inserting at 8 s into a track that ends at 5 s first
    // adds an empty segment from 5 to 8 s.
    if (at > end) segments_.push_back({nullptr, {}, TimeRange::fromTo(end, at)});
    splitAt(at);
    // After the split no segment runs across at, so this finds the first one to move. If there is
    // none, the index is the size and the new segment goes at the end.
    const auto position =
        std::find_if(segments_.begin(), segments_.end(),
                     [&](const CompositionTrackSegment& s) { return s.targetRange.start >= at; });
    const size_t index = size_t(position - segments_.begin());
    shiftFrom(index, range.duration);
    segments_.insert(segments_.begin() + long(index), {source, range, {at, range.duration}});
    if (error) error->clear();
    return true;
}

void CompositionTrack::insertEmptyTimeRange(const TimeRange& range) {
    if (!range.start.isNumeric() || !range.duration.isNumeric() || range.isEmpty() ||
        range.start < Time::zero())
        return;
    const Time end = timeRange().end();
    if (range.start >= end) {
        // Runs from the old end, not from range.start, to leave no hole: with an end at 5 s and a
        // range of 8–10 s the gap covers 5–10 s.
        segments_.push_back({nullptr, {}, TimeRange::fromTo(end, range.end())});
        return;
    }
    splitAt(range.start);
    const auto position = std::find_if(
        segments_.begin(), segments_.end(),
        [&](const CompositionTrackSegment& s) { return s.targetRange.start >= range.start; });
    const size_t index = size_t(position - segments_.begin());
    shiftFrom(index, range.duration);
    segments_.insert(segments_.begin() + long(index), {nullptr, {}, range});
}

void CompositionTrack::scaleTimeRange(const TimeRange& range, Time toDuration) {
    if (!range.start.isNumeric() || !range.duration.isNumeric() || range.isEmpty() ||
        !toDuration.isNumeric() || toDuration < Time::zero())
        return;
    // For a track ending at 10 s and a range of 8–12 s to be made 8 s long, 2 of the 4 s exist, so
    // they become 2 × 8 / 4 = 4 s.
    const TimeRange clipped = range.intersection(timeRange());
    if (clipped.isEmpty()) return;
    // The part past the track's end does not exist; the stretch keeps the asked ratio.
    const Time newDuration = clipped.duration == range.duration
                                 ? toDuration
                                 : scaleOffset(clipped.duration, toDuration, range.duration,
                                               (clipped.start + toDuration).timescale, true);
    // After both splits each segment lies wholly before, inside or after the stretch, so its start
    // alone tells which.
    splitAt(clipped.start);
    splitAt(clipped.end());
    const Time s = clipped.start;
    const int32_t timescale = (s + newDuration).timescale;
    // Neighbours map their common border through the same function, so they still touch after
    // rounding. The end is returned directly to meet the segments that follow exactly.
    auto map = [&](Time t) {
        if (t >= clipped.end()) return s + newDuration;
        return s + scaleOffset(t - s, newDuration, clipped.duration, timescale, true);
    };
    std::vector<CompositionTrackSegment> result;
    for (auto segment : segments_) {
        const TimeRange target = segment.targetRange;
        if (target.start >= clipped.end()) {
            segment.targetRange.start = target.start + (newDuration - clipped.duration);
        } else if (target.start >= s) {
            // The source range stays as it is, so the new target duration is what changes the
            // speed.
            segment.targetRange = TimeRange::fromTo(map(target.start), map(target.end()));
            // Drops segments that round to no length. With a toDuration of zero that is the whole
            // stretch, and the later segments close up.
            if (segment.targetRange.duration <= Time::zero()) continue;
        }
        result.push_back(segment);
    }
    segments_ = std::move(result);
}

void CompositionTrack::removeTimeRange(const TimeRange& range) {
    const TimeRange clipped = range.intersection(timeRange());
    if (clipped.isEmpty()) return;
    splitAt(clipped.start);
    splitAt(clipped.end());
    std::vector<CompositionTrackSegment> result;
    for (auto segment : segments_) {
        if (segment.targetRange.start >= clipped.start && segment.targetRange.start < clipped.end())
            continue;
        // Closes the hole: removing 2–4 s from a 10 s track moves what was at 4–10 s to 2–8 s.
        if (segment.targetRange.start >= clipped.end())
            segment.targetRange.start -= clipped.duration;
        result.push_back(segment);
    }
    segments_ = std::move(result);
}

const CompositionTrackSegment* CompositionTrack::segmentForTrackTime(Time t) const {
    if (!t.isNumeric()) return nullptr;
    // Segments are sorted and touch: binary search on their ends.
    const auto it = std::upper_bound(
        segments_.begin(), segments_.end(), t,
        [](Time value, const CompositionTrackSegment& s) { return value < s.targetRange.end(); });
    // The search finds the first segment ending after t, so a time on a border belongs to the
    // later segment. The second test turns away times before the track's start.
    if (it == segments_.end() || !it->targetRange.containsTime(t)) return nullptr;
    return &*it;
}

std::optional<SourceTime> CompositionTrack::sourceTimeFor(Time compositionTime) const {
    const CompositionTrackSegment* segment = segmentForTrackTime(compositionTime);
    if (!segment || segment->isEmpty()) return std::nullopt;
    const TimeRange& source = segment->sourceRange;
    const TimeRange& target = segment->targetRange;
    const Time offset = compositionTime - target.start;
    if (source.duration == target.duration)
        return SourceTime{segment->sourceTrack, source.start + offset};
    // Rounds down, unlike splitAt: an offset inside the target then cannot be rounded up to the
    // end of the source range, which lies outside it.
    const int32_t timescale = (source.start + source.duration).timescale;
    return SourceTime{
        segment->sourceTrack,
        source.start + scaleOffset(offset, source.duration, target.duration, timescale, false)};
}

CompositionTrackPtr MutableComposition::addMutableTrack(MediaType type, TrackID preferredTrackID) {
    if (preferredTrackID < 0 || trackWithID(preferredTrackID)) return nullptr;
    TrackID id = preferredTrackID;
    // kInvalidTrackID asks for an ID to be chosen: one above the greatest in use, or 1 for the
    // first track. With 1 and 4 in use the next is 5.
    if (id == kInvalidTrackID) {
        id = 1;
        for (const auto& track : tracks_) id = std::max(id, track->trackID() + 1);
    }
    auto track = std::make_shared<CompositionTrack>(id, type);
    tracks_.push_back(track);
    return track;
}

void MutableComposition::removeTrack(const CompositionTrackPtr& track) {
    // Compares pointers, so only this very track goes; one that is not in the composition changes
    // nothing.
    tracks_.erase(std::remove(tracks_.begin(), tracks_.end(), track), tracks_.end());
}

std::vector<CompositionTrackPtr> MutableComposition::tracksWithMediaType(MediaType type) const {
    std::vector<CompositionTrackPtr> result;
    for (const auto& track : tracks_)
        if (track->mediaType() == type) result.push_back(track);
    return result;
}

CompositionTrackPtr MutableComposition::trackWithID(TrackID id) const {
    if (id == kInvalidTrackID) return nullptr;
    for (const auto& track : tracks_)
        if (track->trackID() == id) return track;
    return nullptr;
}

// The latest end among the tracks, or zero when there are none.
Time MutableComposition::duration() const {
    Time end = Time::zero();
    for (const auto& track : tracks_) end = maxTime(end, track->timeRange().end());
    return end;
}

}  // namespace platform::media
