#pragma once
// The shipped stickers: one short looping movie each, on black (or on white for the white-keyed
// ones), made from curated clip art or drawn here. The sticker filters key the background away:
// StickerBlackFilter and StickerGradientFilter drop black and colour what is light;
// StickerWhiteFilter drops white.

#include <QPainter>
#include <functional>
#include <vector>

#include "Design.h"
#include "Jobs.h"

namespace content {

enum class Look {
    colour,      // the art as drawn, on black
    silhouette,  // the art's shape in white, on black: takes the sticker colour
    gold,        // the art's shape in polished gold, on black
    ink,         // the art's shape in black, on white
};

enum class Motion { bob, pulse, sway, spin, twinkle, still };

struct StickerDesign {
    int category = 0;  // position in the sticker picker (0..14)
    QString movie;     // the resource name of the movie
    QString art;       // curated clip art, or empty for a drawn sticker
    Look look = Look::colour;
    Motion motion = Motion::bob;
    QString filter = QStringLiteral("StickerBlackFilter");
    // Drawn stickers: paints the sticker at loop phase t (0..1) into a square of side size
    // centred on the origin, on the background already filled.
    std::function<void(QPainter&, double size, double t)> draw;
};

// The 15 catalogue categories in picker order, each with its stickers.
const std::vector<StickerDesign>& stickerDesigns();
const QStringList& stickerCategoryTitles();
const StickerDesign& stickerByMovie(const QString& movie);

constexpr int kStickerSize = 320;
constexpr int kStickerFrames = 60;  // two seconds at 30 frames a second
constexpr double kStickerSeconds = 2.0;

// One frame of a sticker at phase t, side px square.
QImage stickerFrame(const StickerDesign& design, const QImage& art, int side, double t);
// The prepared art of a clip-art sticker (trimmed, with its look applied), null for drawn ones.
QImage stickerArt(const StickerDesign& design, const Folders& folders);

void addStickerMovies(Jobs& jobs, const Folders& folders);

}  // namespace content
