#pragma once
// The kind of a media file as its first bytes tell it, as the decoders themselves judge a file:
// a name's suffix says what a file should be, but browsers save a WebP as ".jpg" and converters
// keep the old suffix, so the checks and decoders that depend on the format go by this instead.
// Any thread.

#include <QByteArray>
#include <QString>

namespace platform::photos {

enum class ContentKind {
    unknown,   // no kind known here (also a file too short to tell)
    jpeg,
    png,
    gif,
    bmp,
    webp,
    tiff,
    heif,      // HEIC and HEIF pictures
    avif,
    jxl,
    isoMovie,  // MPEG-4, QuickTime and 3GP movies: boxes, each with its length
    avi,
    matroska,  // Matroska and WebM
};

// The kind the file's first bytes (at least 16 to tell an ISO box file's brand) announce.
ContentKind contentKindOf(const QByteArray& head);
// The kind of the file at path; unknown when it cannot be opened.
ContentKind contentKindOfFile(const QString& path);

// The Qt image format that decodes pictures of this kind ("jpeg", "png"); empty for a kind no Qt
// reader is asked for (HEIF goes through libheif) or that is no picture.
QByteArray qtImageFormat(ContentKind kind);

}  // namespace platform::photos
