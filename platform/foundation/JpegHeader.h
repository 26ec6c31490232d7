#pragma once
// The header of a JPEG file, read segment by segment up to its frame header: only each segment's
// marker and length are read, so a file of gigabytes costs a few small reads. The image decoders
// instead scan a damaged header byte by byte for the next marker, through the whole file, and then
// fail without a reason. Any thread.

#include <QSize>
#include <QString>

namespace platform {

struct JpegHeader {
    bool isJpeg = false;      // the file starts as a JPEG does
    QSize size;               // the frame's size as coded, when the header gives it
    qint64 frameOffset = -1;  // where the frame header starts, when it was reached
    // For a JPEG whose header cannot be read to its frame, or an entry that is no regular file
    // (a folder, a pipe, a device, which no decoder should open): why, in one line.
    QString problem;
};

JpegHeader readJpegHeader(const QString& path);

}  // namespace platform
