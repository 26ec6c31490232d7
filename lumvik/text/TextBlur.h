#pragma once
// The blur of a text raster's shadows: a Gaussian made of three box passes each way, worked out
// at a reduced scale when it is wide. Pure functions; any thread.

#include <QColor>
#include <QImage>

namespace lumvik::textraster {

// How much smaller a blur of standard deviation sigma is worked out at: 1, 2, 4 or 8. A blurred
// shadow has no detail finer than about sigma, and bilinear scaling back up hides the coarser
// grid.
int blurReduction(double sigma);

// How far, in raster pixels, a shadow of standard deviation sigma (worked out at
// blurReduction(sigma)) reaches beyond what casts it: the whole reach of its box passes, so that
// a shadow worked out in parts matches one worked out whole.
int blurReach(double sigma);

// The alpha of a premultiplied image blurred by a Gaussian of standard deviation sigma (in the
// image's pixels; none below half a pixel), zeros beyond the edges, in color. Same size as image.
QImage shadowOf(const QImage& image, const QColor& color, double sigma);

}  // namespace lumvik::textraster
