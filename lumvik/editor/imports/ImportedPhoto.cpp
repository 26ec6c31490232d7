/*
 * Resizes a picture, then saves it as a PNG, stopping at the first step that cannot go on and
 * returning a translated reason for it.
 */
#include "lumvik/editor/imports/ImportedPhoto.h"

#include <QCoreApplication>

#include "lumvik/global/Global.h"
#include "lumvik/model/MediaFunctions.h"

namespace lumvik {

PhotoWriteResult writeImportedPhoto(const QImage& image, const QString& path) {
    const std::optional<QImage> resized = resizedImage(int(Global::pickedImageMaxSide), image);
    // An empty result means there are no pixels, so it must be ruled out before the dereference
    // below.
    if (!resized)
        return {false, QCoreApplication::translate("Imports", "the picture has no pixels")};
    if (path.isEmpty())
        return {false, QCoreApplication::translate("Imports", "no place to write the picture")};
    if (!Global::saveImage(*resized, path, "PNG"))
        return {false,
                QCoreApplication::translate("Imports", "the picture could not be written as PNG")};
    return {true, {}};
}

}  // namespace lumvik
