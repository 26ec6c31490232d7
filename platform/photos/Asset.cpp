/*
 * Splits an asset's identifier as a path string, without asking the file system.
 */
#include "platform/photos/Asset.h"

#include <QFileInfo>

namespace platform::photos {

QString Asset::folder() const {
    return QFileInfo(localIdentifier).path();
}

QString Asset::originalFilename() const {
    return QFileInfo(localIdentifier).fileName();
}

}  // namespace platform::photos
