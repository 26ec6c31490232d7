/*
 * Turns the alpha of an image into a tinted, blurred shadow using integer sliding-window sums. The
 * caller picks the scale: blurReduction gives the factor, and shadowOf expects an image already
 * shrunk by it and a sigma divided by it. blurReach applies the same division and the same radii,
 * so the margin it reports stays in step with the passes shadowOf runs.
 */
#include "lumvik/text/TextBlur.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace lumvik::textraster {

namespace {

// Radii of three boxes whose passes together approach a Gaussian of standard deviation sigma;
// none below half a pixel.
std::vector<int> boxRadii(double sigma) {
    if (sigma < 0.5) return {};
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    // Box widths must be odd to centre on a pixel. For sigma 2, ideal is about 4.12, so lower is 3
    // and upper 5; m rounds 1.5 to 2, giving radii 1, 1, 2.
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) /
                                (-4.0 * lower - 4));
    std::vector<int> radii;
    for (int i = 0; i < 3; ++i) radii.push_back(((i < m ? lower : upper) - 1) / 2);
    return radii;
}

// One box pass along rows, zeros beyond the edges.
void boxRows(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int w, int h, int r) {
    // A window sums to at most 255 * (2r + 1), so sum * scale stays within 255 * 65536 and fits an
    // int at any radius.
    const int scale = (1 << 16) / (2 * r + 1);  // a multiply is far cheaper than a division
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = src.data() + size_t(y) * w;
        uint8_t* out = dst.data() + size_t(y) * w;
        int sum = 0;
        // Holds the first r pixels only; the loop adds in[x + r] before writing and drops in[x -
        // r] after, so each output sees x - r to x + r.
        for (int x = 0; x < std::min(r, w); ++x) sum += in[x];
        for (int x = 0; x < w; ++x) {
            if (x + r < w) sum += in[x + r];
            out[x] = uint8_t(std::min(255, (sum * scale + (1 << 15)) >> 16));
            if (x - r >= 0) sum -= in[x - r];
        }
    }
}

// One box pass along columns, row by row so that memory is read in order.
void boxColumns(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int w, int h, int r) {
    const int scale = (1 << 16) / (2 * r + 1);
    std::vector<int> sums(size_t(w), 0);
    for (int y = 0; y < std::min(r, h); ++y)
        for (int x = 0; x < w; ++x) sums[x] += src[size_t(y) * w + x];
    for (int y = 0; y < h; ++y) {
        if (y + r < h) {
            const uint8_t* in = src.data() + size_t(y + r) * w;
            for (int x = 0; x < w; ++x) sums[x] += in[x];
        }
        uint8_t* out = dst.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = uint8_t(std::min(255, (sums[x] * scale + (1 << 15)) >> 16));
        if (y - r >= 0) {
            const uint8_t* in = src.data() + size_t(y - r) * w;
            for (int x = 0; x < w; ++x) sums[x] -= in[x];
        }
    }
}

}  // namespace

// Sigma 10 gives 4, since 10 / 4 is 2.5 but 10 / 8 falls under 1.5.
int blurReduction(double sigma) {
    int factor = 1;
    while (factor < 8 && sigma / (factor * 2) >= 1.5) factor *= 2;
    return factor;
}

int blurReach(double sigma) {
    const int factor = blurReduction(sigma);
    // Sigma 10 becomes 2.5 at factor 4, with radii 2, 2, 2, so the reach is (6 + 2) * 4 = 32.
    const std::vector<int> radii = boxRadii(sigma / factor);
    // One more reduced pixel each for the antialiased edge and the bilinear scaling back up.
    return (std::accumulate(radii.begin(), radii.end(), 0) + 2) * factor;
}

QImage shadowOf(const QImage& image, const QColor& color, double sigma) {
    const int w = image.width(), h = image.height();
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull()) return result;
    std::vector<uint8_t> alpha(size_t(w) * h), scratch(alpha.size());
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) alpha[size_t(y) * w + x] = uint8_t(qAlpha(line[x]));
    }
    // Each round ends back in alpha, so with no radii the alpha is tinted unblurred.
    for (int r : boxRadii(sigma)) {
        boxRows(alpha, scratch, w, h, r);
        boxColumns(scratch, alpha, w, h, r);
    }
    QRgb tint[256];
    for (int a = 0; a < 256; ++a)
        tint[a] =
            qPremultiply(qRgba(color.red(), color.green(), color.blue(), a * color.alpha() / 255));
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const uint8_t* in = alpha.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) line[x] = tint[in[x]];
    }
    return result;
}

}  // namespace lumvik::textraster
