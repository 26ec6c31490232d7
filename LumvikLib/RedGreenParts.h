#pragma once
// Where a red-green pair's mask leaves only one of its pictures to show.
//
// The pair's draw reads both pictures and the mask at every pixel of its quad, on a software GL
// driver three reads where most pixels need one: a mask is mostly pure red or pure green, with an
// edge between. Where every mask texel a pixel's reads can touch is red enough that the pair's
// draw shows the first picture alone (and green not at all), the draw gives exactly what a draw
// that reads the first picture alone gives there; likewise for green and the second. The quad's
// pixels are sorted into those two kinds and the rest in rectangles of the output, so the pair
// can be drawn in three parts, each reading what it shows.
//
// Threads: a plain function of its arguments.

#include <QRect>
#include <QSize>
#include <optional>
#include <span>
#include <vector>

#include "platform/media/PixelBuffer.h"

namespace lumvik {

struct RedGreenParts {
    std::vector<QRect> firstOnly;   // the mask red alone: the first picture alone shows
    std::vector<QRect> secondOnly;  // green alone: the second
    std::vector<QRect> both;        // anything else, or unsure: all three are read
};

// The parts (x right, y down from the top row of an output of that size) of the pixels a pair's
// quad drawn through matrix (16 floats, as the filters take it, with the whole of each texture)
// covers, by what mask (a BGRA frame, its row 0 at the top) shows under them. Together they
// cover every pixel the quad can draw, each once. nullopt when nothing is gained: the quad is
// turned, tilted or seen in perspective, or no pixel shows one picture alone.
std::optional<RedGreenParts> splitRedGreenPair(QSize output, std::span<const float> matrix,
                                               const platform::media::PixelBuffer& mask);

}  // namespace lumvik
