#pragma once
// What a floating box covers, blurred: the desktop's stand-in for a frosted material. The host's
// other children are drawn as they are now; the box's own overlay is left out. GUI thread.

#include <QImage>
#include <QRect>

class QWidget;

namespace lumvik {

// area in host's coordinates; skip (a child of host, or null) is not drawn. Null when there is
// nothing to draw.
QImage blurredBackdrop(QWidget* host, const QRect& area, const QWidget* skip, qreal radius);

}  // namespace lumvik
