#include "LumvikLib/RedGreenParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumvik {

namespace {

// The shader's redness is 1 where red exceeds the larger of green and blue by half the range
// or more (and its greenness 0 there). A texel clears that by 131 of 255, so a bilinear read
// from any four such texels, rounded as the driver may, still does.
constexpr int kAlone = 131;
// Mask texels are judged in square blocks, a block at once.
constexpr int kBlock = 4;
// Output pixels are sorted in tiles this wide and high.
constexpr int kTileWidth = 8;
constexpr int kTileHeight = 32;

enum Kind : uint8_t { kNeither = 0, kRed = 1, kGreen = 2 };

// For each block of the mask, whether every texel in it is red alone, green alone, or neither.
struct BlockKinds {
    int columns = 0, rows = 0;
    std::vector<uint8_t> kinds;

    explicit BlockKinds(const platform::media::PixelBuffer& mask)
        : columns((mask.width() + kBlock - 1) / kBlock),
          rows((mask.height() + kBlock - 1) / kBlock),
          kinds(size_t(columns) * size_t(rows), kRed | kGreen) {
        // A frame's mask is judged every frame: a row at a time, a block's texels at a time, in
        // whole-row passes the compiler turns into vector code.
        std::vector<uint8_t> rowKinds(size_t(columns) * kBlock, kNeither);
        for (int y = 0; y < mask.height(); ++y) {
            const uint8_t* p = mask.row(y);  // B, G, R, A
            for (int x = 0; x < mask.width(); ++x) {
                const int blue = p[4 * x], green = p[4 * x + 1], red = p[4 * x + 2];
                rowKinds[size_t(x)] = uint8_t((red - std::max(green, blue) >= kAlone) |
                                              (green - std::max(red, blue) >= kAlone) << 1);
            }
            uint8_t* blockRow = kinds.data() + size_t(y / kBlock) * size_t(columns);
            for (int bx = 0; bx < columns; ++bx) {
                const uint8_t* k = rowKinds.data() + size_t(bx) * kBlock;
                blockRow[bx] &= uint8_t(k[0] & k[1] & k[2] & k[3]);
            }
        }
    }

    // What every texel in columns [left, right] and rows [top, bottom] is.
    uint8_t over(int left, int right, int top, int bottom) const {
        uint8_t kind = kRed | kGreen;
        for (int by = top / kBlock; by <= bottom / kBlock && kind; ++by)
            for (int bx = left / kBlock; bx <= right / kBlock && kind; ++bx)
                kind &= kinds[size_t(by) * size_t(columns) + size_t(bx)];
        return kind;
    }
};

// The texels a bilinear read at any texture coordinate in [from, to] can touch, with a texel
// more on each side for rounding, clamped to the texture as its edge mode does.
std::pair<int, int> texelSpan(double from, double to, int size) {
    const double low = std::min(from, to) * size - 0.5, high = std::max(from, to) * size - 0.5;
    const int first = int(std::floor(low)) - 1, last = int(std::floor(high)) + 2;
    return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
}

}  // namespace

std::optional<RedGreenParts> splitRedGreenPair(QSize output, std::span<const float> m,
                                               const platform::media::PixelBuffer& mask) {
    if (m.size() != 16 || output.isEmpty() || mask.width() <= 0 || mask.height() <= 0)
        return std::nullopt;
    // Only scaled and moved (the quad's z is 0, so the third row plays no part): pixels map to
    // texture coordinates axis by axis.
    for (const size_t i : {1, 3, 4, 7})
        if (!(std::abs(m[i]) < 1e-6f)) return std::nullopt;
    if (!(std::abs(m[15] - 1) < 1e-6f) || !(std::abs(m[0]) > 1e-6f) || !(std::abs(m[5]) > 1e-6f) ||
        !std::isfinite(m[12]) || !std::isfinite(m[13]))
        return std::nullopt;
    const double width = output.width(), height = output.height();
    // The quad's pixels, and one more around: more than it can draw, never less.
    const double left = (m[12] - std::abs(m[0]) + 1) / 2 * width;
    const double right = (m[12] + std::abs(m[0]) + 1) / 2 * width;
    const double top = (1 - (m[13] + std::abs(m[5]))) / 2 * height;
    const double bottom = (1 - (m[13] - std::abs(m[5]))) / 2 * height;
    const QRect quad = QRect(QPoint(int(std::floor(left)) - 1, int(std::floor(top)) - 1),
                             QPoint(int(std::ceil(right)) + 1, int(std::ceil(bottom)) + 1))
                           .intersected(QRect(QPoint(0, 0), output));
    if (quad.isEmpty()) return std::nullopt;
    // Texture coordinates of a pixel centre: u from the quad's x, v down from its top.
    auto u = [&](double column) {
        return (((column + 0.5) / width * 2 - 1 - m[12]) / m[0] + 1) / 2;
    };
    auto v = [&](double row) { return (1 - ((1 - (row + 0.5) / height * 2) - m[13]) / m[5]) / 2; };

    const BlockKinds blocks(mask);
    RedGreenParts parts;
    // Rectangles still growing downwards, from the tile row above.
    struct Open {
        QRect rect;
        uint8_t kind;
    };
    std::vector<Open> open, next;
    auto close = [&parts](const Open& o) {
        (o.kind == kRed     ? parts.firstOnly
         : o.kind == kGreen ? parts.secondOnly
                            : parts.both)
            .push_back(o.rect);
    };
    for (int y0 = quad.top(); y0 <= quad.bottom(); y0 += kTileHeight) {
        const int y1 = std::min(y0 + kTileHeight - 1, quad.bottom());
        const auto [texelTop, texelBottom] = texelSpan(v(y0), v(y1), mask.height());
        // This row's runs of tiles of one kind.
        std::vector<Open> runs;
        for (int x0 = quad.left(); x0 <= quad.right(); x0 += kTileWidth) {
            const int x1 = std::min(x0 + kTileWidth - 1, quad.right());
            const auto [texelLeft, texelRight] = texelSpan(u(x0), u(x1), mask.width());
            const uint8_t kind = blocks.over(texelLeft, texelRight, texelTop, texelBottom);
            if (!runs.empty() && runs.back().kind == kind)
                runs.back().rect.setRight(x1);
            else
                runs.push_back({QRect(QPoint(x0, y0), QPoint(x1, y1)), kind});
        }
        // A run under an open rectangle of the same columns and kind extends it.
        next.clear();
        for (Open& run : runs) {
            const auto above = std::find_if(open.begin(), open.end(), [&](const Open& o) {
                return o.kind == run.kind && o.rect.left() == run.rect.left() &&
                       o.rect.right() == run.rect.right();
            });
            if (above != open.end()) {
                run.rect.setTop(above->rect.top());
                open.erase(above);
            }
            next.push_back(run);
        }
        for (const Open& o : open) close(o);
        std::swap(open, next);
    }
    for (const Open& o : open) close(o);
    if (parts.firstOnly.empty() && parts.secondOnly.empty()) return std::nullopt;
    return parts;
}

}  // namespace lumvik
