/*
 * Follows the links at a path one step at a time until it stands on something that is not a link,
 * then judges that by its kind.
 */
#include "platform/foundation/ReplaceableFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

std::optional<QString> replaceableFile(const QString& path, QString* reason) {
    const auto refuse = [&](const char* why) -> std::optional<QString> {
        if (reason) *reason = QCoreApplication::translate("FileErrors", why);
        return std::nullopt;
    };
    QFileInfo target(path);
    // The limit the kernel puts on a chain of links.
    for (int links = 0; target.isSymLink(); ++links) {
        // Tested before the step, so 40 links are followed and a 41st is refused.
        if (links == 40)
            return refuse(QT_TRANSLATE_NOOP("FileErrors", "its links go round in a loop"));
        target.setFile(target.symLinkTarget());
    }
    if (target.isDir()) return refuse(QT_TRANSLATE_NOOP("FileErrors", "it is a folder"));
    // A missing target passes, since exists() is false for it.
    if (target.exists() && !target.isFile())
        return refuse(QT_TRANSLATE_NOOP("FileErrors", "it is not a regular file"));
    return target.filePath();
}

}  // namespace platform
