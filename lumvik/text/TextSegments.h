#pragma once
// Cuts a drawn text raster into the layer's segments (all, lines, words or characters).

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QStringList>

namespace lumvik {
class TextInfo;
}

namespace lumvik::textraster {

// Adds layer's segment contents and backgrounds for a raster of size points holding lines, each
// drawn from the left edge in lineLefts, with font. Lines not shown (which cannot come into view)
// get none, and the segments after them keep their numbers.
void cutSegments(TextInfo& layer, const QFont& font, const QStringList& lines,
                 const QList<double>& lineLefts, const QList<bool>& shown, QSizeF size);

}  // namespace lumvik::textraster
