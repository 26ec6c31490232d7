/*
 * Builds paths under the application's resources folder and tests the disk on each call; nothing
 * is cached, so a caller that needs an icon often should keep it.
 */
#include "lumvik/picker/VXBundle.h"

#include <QDir>
#include <QFileInfo>

#include "platform/foundation/Bundle.h"

namespace lumvik {

QString VXBundle::resourceBundle() {
    const QDir resources(platform::resourcesDirectory());
    const QString bundle = resources.filePath(QStringLiteral("VXPhotoPicker.bundle"));
    return QFileInfo(bundle).isDir() ? bundle : resources.path();
}

QImage VXBundle::imageNamed(const QString& name) {
    if (!platform::isPlainName(name)) return {};
    const QDir images(QDir(platform::resourcesDirectory())
                          .filePath(QStringLiteral("VXPhotoPickerController.bundle")));
    if (!images.exists()) return {};
    // The plain file wins over the "@2x" one, and the bare name comes last, for names that already
    // carry an extension. A file that does not decode passes the turn to the next candidate.
    for (const QString& file :
         {name + QStringLiteral(".png"), name + QStringLiteral("@2x.png"), name}) {
        if (!QFileInfo(images.filePath(file)).isFile()) continue;
        QImage image(images.filePath(file));
        // A 48-pixel "@2x" icon is thus drawn 24 points wide.
        if (file.contains(QLatin1String("@2x"))) image.setDevicePixelRatio(2);
        if (!image.isNull()) return image;
    }
    return {};
}

}  // namespace lumvik
