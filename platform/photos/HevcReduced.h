#pragma once
// A HEIC photo of the plain kind that converters and editors write (one HEVC picture of 8 bits,
// no alpha, no turn, mirror or crop in its container) decoded straight to a reduced size: the
// picture is decoded on several threads with its in-loop filters left out (their effect is far
// below a pixel once the picture is reduced eight times or more) and reduced from its planes, so
// a 48 MP photo costs its 72 MB of planes instead of libheif's single-threaded decode into a full
// RGB picture of 192 MB more. Any other file answers nothing and is left to libheif. Any thread.

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace platform::photos {

// The primary picture reduced to `size` (as stored), when the file is of that kind; nothing
// otherwise. A file of that kind that fails to decode gives a null picture and a line in *error.
std::optional<QImage> decodeHevcReduced(const QString& path, QSize size, QString* error = nullptr);

// The bytes a decode of a picture of `stored` size holds at once: its planes.
qint64 hevcReducedDecodeBytes(QSize stored);

}  // namespace platform::photos
