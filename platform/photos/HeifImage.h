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

#include "platform/photos/ImageDecoding.h"

namespace platform::photos {

// Whether pictures with this (lower-case) suffix are read here: "heic" and "heif" when libheif
// has a decoder for them.
bool heifSuffixReadable(const QString& suffix);
// Whether libheif here has a decoder for HEIC pictures.
bool heifPicturesReadable();

struct HeifFacts {
    QSize upright;
    QDateTime created;  // the EXIF date, invalid when there is none
};

// Nothing when the file is no HEIF picture or cannot be read.
std::optional<HeifFacts> readHeifFacts(const QString& path);

// The primary picture, upright, at decodeSize(its upright size, target, mode). A smaller size is
// decoded from the file's thumbnail when one at least that large shows the same picture (as
// phones store one, a grid cell then never decodes 48 MP), else from the primary picture, scaled.
// Null with a line in *error on failure.
// Without such a thumbnail a plain HEVC picture is reduced from its coded planes (HevcReduced);
// whole decodes of primary pictures wait for their memory, a few hundred megabytes in all.
QImage decodeHeifFile(const QString& path, QSize target, ContentMode mode,
                      QString* error = nullptr);

// The picture from the file's thumbnail as decodeHeifFile takes it; null when the file has none
// that will do (a smaller size would cost a decode of the primary picture).
QImage decodeHeifThumbnail(const QString& path, QSize target, ContentMode mode);

}  // namespace platform::photos
