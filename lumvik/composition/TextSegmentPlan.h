#pragma once
// Where a text's segments land in the layer's render target, and which of them can share one
// pass over it.
//
// Each segment is drawn alone into the cleared target and the target composited onto the
// output; on the software GL driver every switch between the target and the output costs a
// flush. Outside the pixels its quad covers a segment's target is transparent, and compositing
// transparent pixels changes nothing, so a segment needs only the part of the target around its
// quad cleared, drawn and composited. Segments whose parts are apart can then share one copy of
// the target; neighbours that touch go to different copies. A round draws its segments into
// their copies, one copy after another, and then composites them in their order: far fewer
// switches, and the same pixels.
//
// Threads: plain functions of their arguments.

#include <QRect>
#include <QSize>
#include <array>
#include <vector>

namespace lumvik {

struct TextSegmentPlace {
    QRect covered;     // the pixels the segment's quad may write; empty: it draws nothing here
    QRect composited;  // the part of the target its composite draws: covered and 2 around
    QRect cleared;     // what the composite reads, cleared before the segment is drawn
    int copy = 0;      // which copy of the target it is drawn in, 0 the layer's own
    int round = 0;     // rounds are drawn and composited in order, 0 first
};

// The most copies of a text's target a round uses.
inline constexpr int kMostTextTargetCopies = 4;

// The pixels (x right, y down from the top row) a quad drawn through matrix (16 floats, row-vector
// order, as the filters take it) may cover in a target of size; the whole target when the quad
// cannot be bounded (behind the eye, or not finite).
QRect quadPixels(QSize target, const std::array<float, 16>& matrix);

// The places of segments drawn through these matrices, in their order.
std::vector<TextSegmentPlace> planTextSegments(QSize target,
                                               const std::vector<std::array<float, 16>>& matrices);

// The matrix and texture coordinates that composite only part of a target drawn through matrix:
// the quad's piece over those pixels, with the target's coordinates of that piece.
struct PartialQuad {
    std::array<float, 16> matrix;
    std::array<float, 12> textureCoordinates;
};
PartialQuad partOfQuad(QSize target, const QRect& part, const std::array<float, 16>& matrix);

}  // namespace lumvik
