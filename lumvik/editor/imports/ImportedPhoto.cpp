#include "lumvik/editor/imports/ImportedPhoto.h"

#include "lumvik/global/Global.h"
#include "lumvik/model/MediaFunctions.h"

namespace lumvik {

PhotoWriteResult writeImportedPhoto(const QImage& image, const QString& path) {
    const std::optional<QImage> resized = resizedImage(int(Global::pickedImageMaxSide), image);
    if (!resized) return {false, QStringLiteral("the picture has no pixels")};
    if (path.isEmpty()) return {false, QStringLiteral("no place to write the picture")};
    if (!Global::saveImage(*resized, path, "PNG"))
        return {false, QStringLiteral("the picture could not be written as PNG")};
    return {true, {}};
}

}  // namespace lumvik
