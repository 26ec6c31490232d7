#pragma once
// The fixed pictures the filters are drawn on by `lumvik-bench filters`, painted with QPainter at
// any size so that the sheet and the timings need no files. Each is premultiplied ARGB.
//
// Threads: needs a QGuiApplication (text); call from its thread.

#include <QImage>
#include <QSize>

namespace lumvik::bench {

// An opaque, colourful outdoor scene: sky, sun, hills, a lake, trees and balloons.
QImage scenePicture(QSize size);
// A second opaque scene in other colours (a city at dusk), for filters that mix two pictures.
QImage duskPicture(QSize size);
// A mask on black: a red disc, a green disc, a white band and a grey ramp from black to white.
QImage maskPicture(QSize size);
// A sticker on transparency: a white star with a thick black outline and a red heart inside.
QImage stickerPicture(QSize size);
// A frame of a sticker movie as shipped, opaque: a white star with a heart cut out of it, on
// black; or the same star in black ink on white.
QImage stickerMoviePicture(QSize size, bool inkOnWhite);
// A text raster on transparency: "Lumvik" in warm yellow with a dark outline.
QImage textPicture(QSize size);
// An opaque checkerboard to show transparency on: light grey, or slate for light text.
QImage checkerboardPicture(QSize size, bool dark);

}  // namespace lumvik::bench
