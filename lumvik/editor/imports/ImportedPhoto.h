#pragma once
// The file of an imported photo: the picture redrawn so that its longer side is 1080 and written
// as a PNG, whole or not at all. Any thread (the editor calls it on a worker).

#include <QImage>
#include <QString>

namespace lumvik {

struct PhotoWriteResult {
    bool ok = false;
    QString error;  // one line, when !ok
};

PhotoWriteResult writeImportedPhoto(const QImage& image, const QString& path);

}  // namespace lumvik
