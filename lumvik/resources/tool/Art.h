#pragma once
// Still images drawn with Qt: placeholders, panel cells, text-fill patterns, mask images and
// small tool icons.

#include <QPainterPath>
#include <functional>

#include "Design.h"
#include "Jobs.h"

namespace content {

// Queues every still image.
void addStillImages(Jobs& jobs, const Folders& folders);

// Mask shapes shared with the mask movies and the template previews: white on transparent,
// filling a box of size.
QPainterPath heartPath(const QRectF& box);
QPainterPath archPath(const QRectF& box);
QPainterPath brushPath(const QRectF& box, int seed);

}  // namespace content
