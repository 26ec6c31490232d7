#pragma once
// HEIC and HEIF pictures, read through libheif: their upright size and EXIF facts without
// decoding the picture, and the picture itself, upright. The container's own turn (its rotation
// and mirror properties) is applied by libheif; the EXIF orientation only turns a picture whose
// container has none, as the standard gives the container's the last word. Any thread.

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace platform::photos {

// Whether pictures with this (lower-case) suffix are read here: "heic" and "heif" when libheif
// has a decoder for them.
bool heifSuffixReadable(const QString& suffix);

struct HeifFacts {
    QSize upright;
    QDateTime created;  // the EXIF date, invalid when there is none
};

// Nothing when the file is no HEIF picture or cannot be read.
std::optional<HeifFacts> readHeifFacts(const QString& path);

// The primary picture, upright, at its full size; null with a line in *error on failure.
QImage decodeHeifFile(const QString& path, QString* error = nullptr);

}  // namespace platform::photos
