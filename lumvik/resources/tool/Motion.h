#pragma once
// Movies drawn with Qt and encoded by ffmpeg: the blank timing movie, moving backgrounds made
// from the curated photos, the mask movies, and the previews of the sticker animations.

#include <QString>
#include <vector>

#include "Design.h"
#include "Jobs.h"

namespace content {

enum class Drift { pan, zoom, glow };

struct MovingBackground {
    QString movie;
    QString photo;  // curated photo it is made from
    int width, height;
    Drift drift;
    QString lightA, lightB;  // colours of the drifting light (glow) or the sweep (others)
};

const std::vector<MovingBackground>& movingBackgrounds();
constexpr double kBackgroundSeconds = 6.0;

// The sticker animations in the order of their classes, with their preview movies.
struct StickerAnimation {
    QString filter;
    QString preview;
    QString title;
};
const std::vector<StickerAnimation>& stickerAnimations();

void addMovies(Jobs& jobs, const Folders& folders);

}  // namespace content
