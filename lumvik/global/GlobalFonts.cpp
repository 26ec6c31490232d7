// Global's font helpers: registration of font files with Qt and font lookup with a fallback.

#include <QDebug>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QRawFont>
#include <cmath>
#include <mutex>

#include "lumvik/global/Global.h"

namespace lumvik {

namespace {

const QString kFallbackFamily = QStringLiteral("Arial");

// What a font file registered as: its family, and the weight and slant of its face, which a
// lookup by family alone would lose to an installed regular face of the same family.
struct Face {
    QString family;
    int weight = QFont::Normal;
    bool italic = false;
};

// The face registered for each font file, by path; Qt's refusals are kept too (as the fallback
// family), so a bad file is read and reported once.
struct RegisteredFonts {
    std::mutex mutex;
    QHash<QString, Face> faceByPath;
};

RegisteredFonts& registeredFonts() {
    static RegisteredFonts fonts;
    return fonts;
}

// The file the name stands for: a resource, else a documents file; empty when neither exists.
QString fontFilePath(const QString& name) {
    if (const std::optional<QString> resource = Global::resourcePath(name);
        resource && Global::isFile(*resource))
        return *resource;
    const QString document = Global::documentsPath(name);
    return Global::isFile(document) ? document : QString();
}

// Registers the file once (see Global::registerFont) and says what it registered as.
Face registerFace(const QString& name) {
    const QString path = fontFilePath(name);
    if (path.isEmpty()) return {kFallbackFamily};
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qWarning().noquote() << QStringLiteral(
                                    "Global: fonts need a QGuiApplication; %1 is not "
                                    "registered")
                                    .arg(name);
        return {kFallbackFamily};
    }

    RegisteredFonts& fonts = registeredFonts();
    std::lock_guard lock(fonts.mutex);
    if (const auto it = fonts.faceByPath.constFind(path); it != fonts.faceByPath.constEnd())
        return *it;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {kFallbackFamily};
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError || data.isEmpty()) return {kFallbackFamily};
    // From the data, so that the font stays usable if its file is deleted later.
    const int id = QFontDatabase::addApplicationFontFromData(data);
    Face face{id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0)};
    if (face.family.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Font is possibly already registered.");
        face.family = kFallbackFamily;
    } else if (const QRawFont raw(data, 12); raw.isValid()) {
        face.weight = raw.weight();
        face.italic = raw.style() != QFont::StyleNormal;
    }
    fonts.faceByPath.insert(path, face);
    return face;
}

}  // namespace

QString Global::registerFont(const QString& name) {
    return registerFace(name).family;
}

QFont Global::fileFont(const QString& name, double pointSize) {
    const Face face = registerFace(name);
    QFont result = font(face.family, pointSize);
    if (result.family() == face.family) {
        result.setWeight(QFont::Weight(face.weight));
        result.setItalic(face.italic);
    }
    return result;
}

QFont Global::font(const QString& family, double pointSize) {
    QFont result(family);
    if (std::isfinite(pointSize) && pointSize > 0) result.setPointSizeF(pointSize);
    if (family != kFallbackFamily && !family.isEmpty() && QFontDatabase::hasFamily(family))
        return result;
    // Arial is not a Linux font: let the font configuration pick the sans-serif it stands in for.
    result.setFamily(kFallbackFamily);
    result.setStyleHint(QFont::SansSerif);
    const QString resolved = QFontInfo(result).family();
    if (!resolved.isEmpty() && QFontDatabase::hasFamily(resolved)) result.setFamily(resolved);
    return result;
}

}  // namespace lumvik
