#pragma once
// Small pieces of the grid cell and the preview screen that need no display: the duration text,
// the icon-on-colour pictures of the placeholder and camera cells, and the preview's size.
// Any thread.

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace lumvik {

// Whole seconds (halves away from zero): "1:15" below an hour, "1:02:05" from an hour on.
QString timeFormattedWithTimeInterval(double seconds);

// A picture of size filled with colour and the icon centred at its own size; null without an
// icon.
QImage iconOnBackground(const QImage& icon, const QColor& colour, QSize size);

// The asset's pixel size fitted in box, aspect kept; none (an invalid size) when either pixel
// dimension is 0.
QSizeF previewContentSize(QSize pixelSize, QSizeF box);

}  // namespace lumvik
