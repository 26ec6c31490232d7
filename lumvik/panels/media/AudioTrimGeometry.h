#pragma once
// The music trim strip without a display. A window bgWidth wide stands for the music layer's
// length on the timeline (videoDuration); the strip of ticks under it stands for the whole file
// (audioDuration), so it is W = bgWidth x audioDuration / videoDuration wide and one point of
// scroll offset is videoDuration / bgWidth seconds. GUI thread.

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace lumvik {

class AudioTrimGeometry {
  public:
    double audioDuration = 20;
    double videoDuration = 10;
    double bgWidth = 100;
    double bgHeidht = 40;

    struct Frames {
        QRectF bgView;      // the window, centred in the strip
        QRectF scrollView;  // the scrolling row, the window's height
        QSizeF contentSize;
        QRectF contentView;  // the ticks, starting under the window's left edge at offset 0
    };

    // Takes the two lengths and lays the strip out in bounds.
    Frames setup(double audioSeconds, double layerSeconds, QSizeF bounds);

    // W; 0 when there is nothing to scroll (no music, or a layer without length).
    double contentWidth() const;
    // The largest offset: the end of the music under the window's right edge; never below 0, so
    // music shorter than its layer trims from its start.
    double maxOffset() const;
    // The offset the strip rests at after a fling: the release position, within 0..maxOffset.
    double clampOffset(double offsetX) const;
    // The trim start of an offset, within the music; 0 for music of no length.
    double trimStartForOffset(double offsetX) const;

    // The diagnostic line of a reported trim start ("Offset:%f").
    static QString logLine(double seconds);
};

// The tick marks of a strip of the given size: one every 10 points from x = 0, long (10 points)
// at even positions and short (5 points) at odd ones, centred vertically.
QList<QLineF> impulsTicks(double width, double height);

}  // namespace lumvik
