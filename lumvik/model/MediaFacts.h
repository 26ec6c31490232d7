#pragma once
// What the model reads of a media file: its displayed size, the rotation it was recorded with
// and its length. Photos are read with Qt's image reader; videos by the media layer.

#include <QSizeF>
#include <QString>
#include <optional>

#include "lumvik/model/ContentInfo.h"

namespace lumvik {

struct MediaFacts {
    QSizeF size;          // displayed size in pixels
    double rotation = 0;  // radians recorded in the video track; 0 for photos
    double length = 0;    // seconds; 0 for photos
};

// Facts of the file at path, or nothing when it cannot be read.
std::optional<MediaFacts> readMediaFacts(ContentType kind, const QString& path);

}  // namespace lumvik
