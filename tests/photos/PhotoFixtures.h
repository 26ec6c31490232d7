#pragma once
// A small photo library made on disk by the tests: pictures with EXIF dates and orientation, PNGs,
// a screenshot folder, movies with creation times (one turned a quarter like a phone's), an empty
// folder and a folder of folders, every file dated in the past.

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "platform/photos/PhotoLibrary.h"

namespace photofixtures {

// How long a test waits for work done on the library's workers: a bound that keeps a broken run
// from hanging, not a measure of speed, so it leaves room for sanitized builds on a busy machine.
constexpr int kWorkerWaitMs = 30000;

// A JPEG of image with an EXIF block: orientation (1 to 8, 0 for none) and DateTimeOriginal
// ("yyyy:MM:dd HH:mm:ss", empty for none).
QByteArray jpegWithExif(const QImage& image, int orientation, const QString& dateTimeOriginal);
// A picture of size, red unless field says otherwise, with a white block in its top-left quarter.
QImage markedPicture(QSize size, const QColor& field = Qt::red);

// A HEIC picture encoded through libheif with an EXIF block (orientation 0: none). A thumbnail
// item holds `thumbnail` at half its size (libheif scales it) when that is not null, and
// containerOrientation (an EXIF value, 0 for none) is written as the rotation and mirror boxes of
// both pictures, as phone cameras write them. Empty when no encoder is at hand or libheif cannot
// write what is asked.
QByteArray heicWithExif(const QImage& image, int orientation, const QString& dateTimeOriginal,
                        const QImage& thumbnail = {}, int containerOrientation = 0);
// Where the white block sits: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; -1 none.
int markedCorner(const QImage& image);

bool writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = {});
bool setModified(const QString& path, const QDateTime& modified);

// A movie made with ffmpeg: 64x48 at 10 fps for seconds, H.264 with an AAC tone (VP8 with a
// Vorbis tone in a WebM; the container follows the file's suffix), its
// creation_time set when given, turned by rotate degrees (a display matrix) when not 0.
bool makeMovie(const QString& path, const QString& creationTime, int rotate = 0,
               double seconds = 1);

// An MPEG-4 movie (moov after mdat, as ffmpeg writes it) as a recorder leaves it when stopped
// before it wrote its index: everything before the moov box, and when killed, the mdat box's
// length still 0 as written at the start. Empty when the movie is not laid out so.
QByteArray movieWithoutIndex(const QByteArray& movie, bool killed);
// The fixture library under one temporary folder:
//   Pictures/Holiday/beach.jpg    EXIF 2021-03-02 10:00:00, upright 64x48
//   Pictures/Holiday/turned.jpg   EXIF 2021-03-03 12:00:00, stored 64x32, orientation 6
//   Pictures/Holiday/map.png      no date inside: file time 2020-06-01 09:00
//   Pictures/Screenshots/Screenshot 1.png   file time 2021-01-10 08:00
//   Pictures/Empty/               nothing
//   Pictures/Years/2019/old.jpg   EXIF 2019-07-04 18:30:00
//   Pictures/Years/2020/new.jpg   EXIF 2020-12-24 20:00:00
//   Videos/clip.mp4               creation_time 2022-05-01T08:00:00Z
//   Videos/Phone/phone.mov        creation_time 2021-03-02T20:00:00Z, rotated 90
struct FixtureLibrary {
    QTemporaryDir dir;
    QString pictures() const { return dir.path() + "/Pictures"; }
    QString videos() const { return dir.path() + "/Videos"; }
    QString cache() const { return dir.path() + "/cache"; }
    platform::photos::LibraryRoots roots() const;
    QString path(const QString& relative) const { return dir.path() + "/" + relative; }
};

// Makes the library; false when a file could not be made (ffmpeg missing, for instance).
bool makeFixtureLibrary(FixtureLibrary& library);

// One fixture library per test run for the tests that only read it; null when it failed.
const FixtureLibrary* sharedFixtureLibrary();

}  // namespace photofixtures
