#include "lumvik/composition/TextSegmentPlan.h"

#include <algorithm>
#include <cmath>

namespace lumvik {

namespace {

// Bilinear sampling reads one pixel past the point sampled: the composite's piece keeps 2 pixels
// around the quad, and the cleared part one more around that.
constexpr int kCompositeRoom = 2;
constexpr int kClearRoom = 3;

QRect grown(const QRect& rect, int by, const QRect& within) {
    return rect.adjusted(-by, -by, by, by).intersected(within);
}

}  // namespace

QRect quadPixels(QSize target, const std::array<float, 16>& m) {
    const QRect whole(QPoint(0, 0), target);
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const auto& [x, y] : {std::pair{-1.0, 1.0}, {-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}}) {
        // position * M, as the vertex function places it; y grows upward until the flip.
        const double px = x * m[0] + y * m[4] + m[12];
        const double py = x * m[1] + y * m[5] + m[13];
        const double pw = x * m[3] + y * m[7] + m[15];
        if (!(pw > 1e-6) || !std::isfinite(px) || !std::isfinite(py)) return whole;
        const double column = (px / pw + 1) / 2 * target.width();
        const double row = (1 - py / pw) / 2 * target.height();
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    }
    // Far outside the target (or huge): bounded by the target itself.
    const double limit = 4.0 * std::max(target.width(), target.height()) + 16;
    left = std::clamp(left, -limit, limit);
    right = std::clamp(right, -limit, limit);
    top = std::clamp(top, -limit, limit);
    bottom = std::clamp(bottom, -limit, limit);
    // The pixels whose centres lie within, and a hair more: the rasteriser's rounding.
    const QRect covered(
        QPoint(int(std::ceil(left - 0.5 - 1e-3)), int(std::ceil(top - 0.5 - 1e-3))),
        QPoint(int(std::floor(right - 0.5 + 1e-3)), int(std::floor(bottom - 0.5 + 1e-3))));
    return covered.intersected(whole);
}

std::vector<TextSegmentPlace> planTextSegments(QSize target,
                                               const std::vector<std::array<float, 16>>& matrices) {
    const QRect whole(QPoint(0, 0), target);
    std::vector<TextSegmentPlace> places;
    places.reserve(matrices.size());
    std::vector<std::vector<QRect>> copies;  // the cleared parts in each copy, this round
    int round = 0;
    for (const auto& matrix : matrices) {
        TextSegmentPlace place;
        place.covered = quadPixels(target, matrix);
        place.composited = grown(place.covered, kCompositeRoom, whole);
        place.cleared = grown(place.covered, kClearRoom, whole);
        auto apart = [&](const std::vector<QRect>& parts) {
            return std::none_of(parts.begin(), parts.end(),
                                [&](const QRect& part) { return part.intersects(place.cleared); });
        };
        auto free = std::find_if(copies.begin(), copies.end(), apart);
        if (free == copies.end() && copies.size() == size_t(kMostTextTargetCopies)) {
            ++round;
            copies.clear();
            free = copies.end();
        }
        if (free == copies.end()) free = copies.insert(copies.end(), std::vector<QRect>{});
        free->push_back(place.cleared);
        place.copy = int(free - copies.begin());
        place.round = round;
        places.push_back(place);
    }
    return places;
}

PartialQuad partOfQuad(QSize target, const QRect& part, const std::array<float, 16>& m) {
    const double u0 = double(part.left()) / target.width();
    const double u1 = double(part.right() + 1) / target.width();
    const double v0 = double(part.top()) / target.height();
    const double v1 = double(part.bottom() + 1) / target.height();
    // The unit quad scaled and moved onto the part (row-vector order: this first, then m). Quad
    // y = 1 is the top row, v 0.
    const double sx = u1 - u0, tx = u0 + u1 - 1;
    const double sy = v1 - v0, ty = 1 - (v0 + v1);
    PartialQuad quad;
    for (int column = 0; column < 4; ++column) {
        quad.matrix[size_t(column)] = float(sx * m[size_t(column)]);
        quad.matrix[size_t(4 + column)] = float(sy * m[size_t(4 + column)]);
        quad.matrix[size_t(8 + column)] = m[size_t(8 + column)];
        quad.matrix[size_t(12 + column)] =
            float(tx * m[size_t(column)] + ty * m[size_t(4 + column)] + m[size_t(12 + column)]);
    }
    // The corners in the quad's order: top-left, bottom-left, bottom-right, top-left,
    // bottom-right, top-right.
    const auto a = float(u0), b = float(u1), c = float(v0), d = float(v1);
    quad.textureCoordinates = {a, c, a, d, b, d, a, c, b, d, b, c};
    return quad;
}

}  // namespace lumvik
