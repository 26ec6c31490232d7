#pragma once
// Decoding a library asset to a picture of about the size asked: pictures are decoded straight to
// that size (JPEG scales while decoding, HEIC takes its thumbnail when that is large enough) and
// turned upright by their EXIF orientation; movies give their first frame, upright, through the
// media layer. Any thread.

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/photos/Asset.h"

namespace platform::photos {

enum class ContentMode { aspectFit, aspectFill };

// The upright size to decode a picture of upright size `source` at for a request of `target`:
// fitted inside (aspectFit) or covering (aspectFill) the target, aspect kept, never enlarged. An
// empty target keeps the source size.
QSize decodeSize(QSize source, QSize target, ContentMode mode);

// The asset's picture at about target (see decodeSize); null with a line in *error on failure.
QImage decodeAsset(const Asset& asset, QSize target, ContentMode mode, QString* error = nullptr);

// A picture file decoded at about target (see decodeSize; an empty target: full size), upright;
// null when its data ends early.
QImage decodeImageFile(const QString& path, QSize target, ContentMode mode,
                       QString* error = nullptr);

}  // namespace platform::photos
