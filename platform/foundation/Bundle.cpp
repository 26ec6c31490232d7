/*
 * Looks up the program's two folders, asking the environment first and standard places after it. A
 * resource lookup checks the full name, joins it to the folder found at that moment and answers
 * when the entry exists. The state kept between calls is the last documents folder made, guarded
 * by a mutex.
 */
#include "platform/foundation/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>

namespace platform {

QString resourcesDirectory() {
    const QString fromEnv = qEnvironmentVariable("LUMVIK_RESOURCES");
    if (!fromEnv.isEmpty()) return fromEnv;
    // applicationDirPath() needs the application object; before there is one, the build tree's
    // copy is used.
    if (QCoreApplication::instance()) {
        const QString installed =
            QDir(QCoreApplication::applicationDirPath()).filePath("../share/lumvik");
        if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
    }
    return QStringLiteral(LUMVIK_BUILD_RESOURCES);
}

QString documentsDirectory() {
    QString dir = qEnvironmentVariable("LUMVIK_DOCUMENTS");
    if (dir.isEmpty()) {
        QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // Without an application name AppDataLocation has no folder of the program's own, so one
        // is added.
        if (QCoreApplication::applicationName().isEmpty())
            base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/lumvik");
        dir = base + QStringLiteral("/documents");
    }
    // Made once per folder and process: every lookup of a documents file comes through here.
    static std::mutex mutex;
    static QString made;
    std::lock_guard lock(mutex);
    // A failed mkpath leaves made as it was, so the next call tries again.
    if (dir != made && QDir().mkpath(dir)) made = dir;
    return dir;
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

std::optional<QString> resourcePath(const QString& name, const QString& type) {
    // The joined name is what gets checked: an empty name with type "." makes "..", which is
    // refused.
    const QString full = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    if (!isPlainName(full)) return std::nullopt;
    const QString path = QDir(resourcesDirectory()).filePath(full);
    if (!QFileInfo::exists(path)) return std::nullopt;
    return path;
}

}  // namespace platform
