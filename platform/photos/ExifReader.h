#pragma once
// Reads the few EXIF facts the library needs from the head of a JPEG file: when the picture was
// taken and how it is turned. Every offset is checked against the data, so a damaged or hostile
// file gives no facts rather than a crash. Any thread.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <optional>

namespace platform::photos {

struct ExifFacts {
    QSize storedSize;            // the frame's size as coded, before the EXIF turn; empty if unseen
    QDateTime dateTimeOriginal;  // DateTimeOriginal, else DateTimeDigitized, else DateTime
    int orientation = 0;         // 1 to 8; 0 when absent
};

// head: the first bytes of the file (the EXIF block sits in the first 64 KiB). Nothing when the
// data is not a JPEG; a JPEG without a readable EXIF block gives only its size.
std::optional<ExifFacts> readJpegExif(const QByteArray& head);

// The facts of an EXIF block itself (the TIFF structure, from its byte-order mark); no size.
ExifFacts readTiffExif(QByteArrayView data);

// The bytes of the file that can hold its EXIF block; empty when it cannot be read.
QByteArray readJpegHead(const QString& path);

// "YYYY:MM:DD HH:MM:SS" as local time, or with the EXIF offset ("+02:00") when one is given.
QDateTime parseExifDate(const QByteArray& text, const QByteArray& offset = {});

}  // namespace platform::photos
