#include "lumvik/model/MediaFacts.h"

#include <QImageIOHandler>
#include <QImageReader>

namespace lumvik {

std::optional<MediaFacts> readMediaFacts(ContentType kind, const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    if (kind == ContentType::photo) {
        QImageReader reader(path);
        QSize size = reader.size();
        if (!size.isValid()) return std::nullopt;
        // The displayed picture follows the file's orientation tag.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
        return MediaFacts{QSizeF(size), 0, 0};
    }
    // Videos need the media layer, which is not linked into the model yet.
    return std::nullopt;
}

}  // namespace lumvik
