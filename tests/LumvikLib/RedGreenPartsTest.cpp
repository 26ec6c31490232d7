// Sorting a red-green pair's pixels by what its mask shows under them: exactly once each, and a
// pixel goes to one picture alone only where every mask texel its reads can touch says so.

#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cmath>

#include "LumvikLib/RedGreenParts.h"

namespace {

using lumvik::RedGreenParts;
using lumvik::splitRedGreenPair;
using platform::media::PixelBuffer;
using Matrix = std::array<float, 16>;

Matrix scaledAndMoved(float sx, float sy, float tx, float ty) {
    return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
}

// Red left of a slanted edge, green right of it; columns within soft of the edge blend the two.
std::shared_ptr<PixelBuffer> slantedMask(int width, int height, int soft) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double edge = width * (0.7 - 0.3 * y / height);
            const double g = std::clamp((x - edge) / std::max(soft, 1) + 0.5, 0.0, 1.0);
            image.setPixelColor(x, y, QColor(int(255 * (1 - g)), int(255 * g), 0));
        }
    return PixelBuffer::fromImage(image);
}

// What the pair's draw shows at texel (x, y): 'r' red alone, 'g' green alone, '.' else.
char shownAt(const PixelBuffer& mask, int x, int y) {
    const uint8_t* p =
        mask.row(std::clamp(y, 0, mask.height() - 1)) + 4 * std::clamp(x, 0, mask.width() - 1);
    const int blue = p[0], green = p[1], red = p[2];
    if (red - std::max(green, blue) >= 128) return 'r';
    if (green - std::max(red, blue) >= 128) return 'g';
    return '.';
}

TEST(RedGreenParts, EveryPixelOnceAndAlonePartsOnlyWhereTheMaskIsPure) {
    struct Case {
        const char* what;
        QSize output;
        Matrix matrix;
        QSize mask;
        int soft;
    };
    const Case cases[] = {
        {"the whole output, a mask of its size", {64, 96}, scaledAndMoved(1, 1, 0, 0), {64, 96}, 1},
        {"a smaller quad, moved, a wider mask",
         {96, 120},
         scaledAndMoved(0.6f, 0.5f, 0.1f, 0.3f),
         {160, 90},
         1},
        {"mirrored, a soft edge", {80, 80}, scaledAndMoved(-0.8f, 0.9f, 0, -0.05f), {50, 70}, 12},
        {"reaching past the output", {64, 64}, scaledAndMoved(1.5f, 1.2f, 0.1f, 0), {64, 64}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto mask = slantedMask(c.mask.width(), c.mask.height(), c.soft);
        const std::optional<RedGreenParts> parts = splitRedGreenPair(c.output, c.matrix, *mask);
        ASSERT_TRUE(parts.has_value());
        EXPECT_FALSE(parts->firstOnly.empty());
        EXPECT_FALSE(parts->secondOnly.empty());
        // Each pixel of the output in at most one part; every one the quad covers in one.
        std::vector<int> count(size_t(c.output.width() * c.output.height()), 0);
        std::vector<char> kind(count.size(), '?');
        for (const auto& [rects, k] :
             {std::pair{&parts->firstOnly, 'r'}, {&parts->secondOnly, 'g'}, {&parts->both, '.'}})
            for (const QRect& r : *rects) {
                ASSERT_TRUE(QRect(QPoint(0, 0), c.output).contains(r));
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) {
                        ++count[size_t(y * c.output.width() + x)];
                        kind[size_t(y * c.output.width() + x)] = k;
                    }
            }
        const Matrix& m = c.matrix;
        int alone = 0;
        for (int y = 0; y < c.output.height(); ++y)
            for (int x = 0; x < c.output.width(); ++x) {
                const size_t i = size_t(y * c.output.width() + x);
                EXPECT_LE(count[i], 1) << x << "," << y;
                // The pixel centre in the quad's own coordinates, and its texture coordinates.
                const double qx = ((x + 0.5) / c.output.width() * 2 - 1 - m[12]) / m[0];
                const double qy = ((1 - (y + 0.5) / c.output.height() * 2) - m[13]) / m[5];
                if (std::abs(qx) > 1 || std::abs(qy) > 1) continue;
                ASSERT_EQ(count[i], 1) << x << "," << y;
                if (kind[i] == '.') continue;
                ++alone;
                // The four texels of its bilinear read show the same picture alone.
                const double tx = (qx + 1) / 2 * c.mask.width() - 0.5;
                const double ty = (1 - qy) / 2 * c.mask.height() - 0.5;
                for (const int dy : {0, 1})
                    for (const int dx : {0, 1})
                        EXPECT_EQ(
                            shownAt(*mask, int(std::floor(tx)) + dx, int(std::floor(ty)) + dy),
                            kind[i])
                            << x << "," << y;
            }
        // Most pixels are one picture's alone: the split pays.
        EXPECT_GT(alone, int(count.size()) / 8);
    }
}

TEST(RedGreenParts, NothingToGainOrNoWayToTellGivesNoParts) {
    const auto pure = slantedMask(32, 32, 1);
    QImage blend(32, 32, QImage::Format_ARGB32_Premultiplied);
    blend.fill(QColor(128, 127, 0));  // neither picture alone anywhere
    QImage faint(32, 32, QImage::Format_ARGB32_Premultiplied);
    faint.fill(QColor(255, 0, 0, 100));  // see-through red: the first picture fades
    const Matrix turned = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const Matrix perspective = {1, 0, 0, 0.2f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    struct Case {
        const char* what;
        Matrix matrix;
        std::shared_ptr<PixelBuffer> mask;
    };
    const Case cases[] = {
        {"a mask of blends", scaledAndMoved(1, 1, 0, 0), PixelBuffer::fromImage(blend)},
        {"a see-through mask", scaledAndMoved(1, 1, 0, 0),
         PixelBuffer::fromImage(faint.convertToFormat(QImage::Format_ARGB32_Premultiplied))},
        {"a turned quad", turned, pure},
        {"a quad in perspective", perspective, pure},
        {"a quad off the output", scaledAndMoved(0.2f, 0.2f, 3, 0), pure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(splitRedGreenPair({40, 40}, c.matrix, *c.mask).has_value());
    }
}

}  // namespace
