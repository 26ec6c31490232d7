#pragma once
// Reads what the library lists about one media file: kind, upright pixel size, creation date
// (EXIF, else the movie's creation time, else the file's time), duration and the screenshot mark.
// Reads only headers. Any thread.

#include <QFileInfo>
#include <QString>
#include <optional>

#include "platform/photos/Asset.h"

namespace platform::photos {

// The kind a file name's extension says, or unknown for files the library does not list.
MediaType mediaTypeForFileName(const QString& fileName);

// "HEIC" for a picture kind that no image reader here decodes; empty for anything else.
QString unsupportedKind(const QString& fileName);

// The asset of the file at canonicalPath (info describes it), or nothing when it cannot be read.
std::optional<Asset> probeMediaFile(const QString& canonicalPath, const QFileInfo& info);

// The time the file itself gives: its modification time, which copying tools keep (a birth time
// would be the time of the copy).
QDateTime fileTime(const QFileInfo& info);

}  // namespace platform::photos
