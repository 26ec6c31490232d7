#pragma once
// What the model reads of a media file when a content points at it: a photo's displayed size, and
// a video's frame size, recorded rotation and length. Video facts are remembered per file (path,
// size and modification time), since every undo and every load reads them again. Thread-safe.

#include <QSizeF>
#include <QString>
#include <optional>

namespace lumvik {

// Displayed size of the photo at path (its orientation tag applied); nothing when unreadable.
std::optional<QSizeF> photoSize(const QString& path);

struct VideoFacts {
    bool hasVideo = false;
    // Size of the frame a 500 x 500 thumbnail grab gives (coded orientation, fitted inside).
    QSizeF frameSize;
    double rotation = 0;           // radians recorded in the first video track
    double length = 0;             // seconds; 0 when the file cannot be read
    QSizeF displaySize{100, 100};  // natural size through the track's transform
};

VideoFacts videoFacts(const QString& path);

}  // namespace lumvik
