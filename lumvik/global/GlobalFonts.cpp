// Global's font helpers: registration of font files with Qt and font lookup with a fallback.

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>
#include <mutex>

#include "lumvik/global/Global.h"
#include "platform/foundation/RegularFile.h"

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

// The file the name stands for: a regular file among the resources, else in the documents
// folder; else the entry of that name that is no regular file (a folder, a pipe, a device), which
// cannot be a font; empty when there is none.
QString fontFilePath(const QString& name) {
    const std::optional<QString> resource = Global::resourcePath(name);
    const QString document = Global::documentsPath(name);
    QStringList places;
    if (resource && !resource->isEmpty()) places << *resource;
    if (!document.isEmpty()) places << document;
    for (const QString& place : places)
        if (QFileInfo(place).isFile()) return place;
    for (const QString& place : places)
        if (QFileInfo::exists(place)) return place;
    return {};
}

quint32 bigEndian32(const QByteArray& data, qsizetype at) {
    const auto* p = reinterpret_cast<const uchar*>(data.constData()) + at;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

// Whether every table of the font at offset (an OpenType or TrueType header) lies within data.
// Qt loads a font cut short and draws nothing of what was cut off.
bool tablesWithin(const QByteArray& data, quint32 offset) {
    if (offset > quint32(data.size()) || data.size() - offset < 12) return false;
    const quint32 tables = bigEndian32(data, offset + 4) >> 16;
    if ((data.size() - offset - 12) / 16 < tables) return false;
    for (quint32 i = 0; i < tables; ++i) {
        const qsizetype record = offset + 12 + 16 * i;
        const quint64 start = bigEndian32(data, record + 8),
                      length = bigEndian32(data, record + 12);
        if (start + length > quint64(data.size())) return false;
    }
    return true;
}

// Whether the font file's tables (of each font of a collection) are all there.
bool tablesComplete(const QByteArray& data) {
    if (data.size() < 12) return false;
    const QByteArray tag = data.left(4);
    if (tag == "wOFF" || tag == "wOF2") return true;  // compressed: Qt's own loading judges them
    if (tag != "ttcf") return tablesWithin(data, 0);
    const quint32 fonts = bigEndian32(data, 8);
    if (fonts == 0 || (data.size() - 12) / 4 < fonts) return false;
    for (quint32 i = 0; i < fonts; ++i)
        if (!tablesWithin(data, bigEndian32(data, 12 + 4 * i))) return false;
    return true;
}

QByteArray readAt(QFile& file, qint64 offset, qint64 length) {
    if (!file.seek(offset)) return {};
    return file.read(length);
}

// Why the table directory of the font at offset in file (an OpenType or TrueType header) does
// not fit a file of size: it is no font, or a table lies beyond the end. Reads the directory only.
QString directoryProblem(QFile& file, qint64 offset, qint64 size) {
    const QByteArray header = readAt(file, offset, 12);
    if (header.size() < 12) return QCoreApplication::translate("Fonts", "it is cut short");
    const quint32 version = bigEndian32(header, 0);
    if (version != 0x00010000 && header.left(4) != "OTTO" && header.left(4) != "true" &&
        header.left(4) != "typ1")
        return QCoreApplication::translate("Fonts", "it is not a font");
    const qint64 tables = bigEndian32(header, 4) >> 16;
    const QByteArray records = readAt(file, offset + 12, tables * 16);
    if (records.size() != tables * 16)
        return QCoreApplication::translate("Fonts", "it is cut short");
    for (qint64 i = 0; i < tables; ++i) {
        const qint64 start = bigEndian32(records, 16 * i + 8),
                     length = bigEndian32(records, 16 * i + 12);
        if (start + length > size) return QCoreApplication::translate("Fonts", "it is cut short");
    }
    return {};
}

// Why the head of the font file of size does not describe a font that fits it: the directories
// of its fonts (of each font of a collection), or a compressed font's own length.
QString headProblem(QFile& file, qint64 size) {
    const QByteArray head = readAt(file, 0, 12);
    if (head.size() < 12) return QCoreApplication::translate("Fonts", "it is not a font");
    const QByteArray tag = head.left(4);
    if (tag == "wOFF" || tag == "wOF2")
        return bigEndian32(head, 8) <= size
                   ? QString()
                   : QCoreApplication::translate("Fonts", "it is cut short");
    if (tag != "ttcf") return directoryProblem(file, 0, size);
    const qint64 fonts = bigEndian32(head, 8);
    if (fonts == 0 || fonts > (size - 12) / 4)
        return QCoreApplication::translate("Fonts", "it is cut short");
    const QByteArray offsets = readAt(file, 12, fonts * 4);
    if (offsets.size() != fonts * 4) return QCoreApplication::translate("Fonts", "it is cut short");
    for (qint64 i = 0; i < fonts; ++i)
        if (QString problem = directoryProblem(file, bigEndian32(offsets, 4 * i), size);
            !problem.isEmpty())
            return problem;
    return {};
}

// Registers the file once (see Global::registerFont) and says what it registered as.
Face registerFace(const QString& name) {
    const QString path = fontFilePath(name);
    // A name that is no file at all is a family name, or the Arial of old templates: no news.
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

    QByteArray data;
    if (const QString problem = Global::readFontFile(path, &data); !problem.isEmpty()) {
        qWarning().noquote()
            << QStringLiteral(
                   "Global: the font file %1 cannot be used (%2); its texts are drawn "
                   "in the fallback font")
                   .arg(name, problem);
        fonts.faceByPath.insert(path, {kFallbackFamily});
        return {kFallbackFamily};
    }
    // From the data, so that the font stays usable if its file is deleted later.
    const int id = QFontDatabase::addApplicationFontFromData(data);
    Face face{id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0)};
    if (face.family.isEmpty()) {
        qWarning().noquote()
            << QStringLiteral(
                   "Global: Qt does not take the font file %1; its texts are drawn in "
                   "the fallback font")
                   .arg(name);
        face.family = kFallbackFamily;
    } else if (const QRawFont raw(data, 12); raw.isValid()) {
        face.weight = raw.weight();
        face.italic = raw.style() != QFont::StyleNormal;
    }
    fonts.faceByPath.insert(path, face);
    return face;
}

}  // namespace

QString Global::fontDataProblem(const QByteArray& data) {
    const QRawFont raw(data, 48);
    if (!raw.isValid()) return QCoreApplication::translate("Fonts", "it is not a font");
    if (!tablesComplete(data)) return QCoreApplication::translate("Fonts", "it is cut short");
    // The letters of its own family name that it maps must draw: a damaged font maps glyphs
    // whose outlines are gone.
    const QString family = raw.familyName();
    for (const QChar letter : family) {
        if (!letter.isLetterOrNumber() || !raw.supportsCharacter(letter)) continue;
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(letter));
        if (glyphs.isEmpty() || raw.pathForGlyph(glyphs.first()).isEmpty())
            return QStringLiteral("it cannot draw the letters of its family \"%1\"").arg(family);
    }
    return {};
}

QString Global::readFontFile(const QString& path, QByteArray* data) {
    data->clear();
    // Opening a pipe would wait for a writer, and a device never ends; the kind is judged on
    // what was opened, so an entry swapped for a pipe after a look is refused too.
    QFile file;
    if (QString problem; !platform::openRegularFile(path, file, &problem)) return problem;
    const qint64 size = file.size();
    if (size == 0) return QCoreApplication::translate("Fonts", "it is empty");
    if (size > kLargestFontFile)
        return QCoreApplication::translate("Fonts", "it is %1 MB, more than a font file holds")
            .arg(size >> 20);
    if (QString problem = headProblem(file, size); !problem.isEmpty()) return problem;
    if (file.seek(0)) *data = file.readAll();
    if (file.error() != QFileDevice::NoError || data->size() != size) {
        data->clear();
        return QCoreApplication::translate("Fonts", "it cannot be read");
    }
    return fontDataProblem(*data);
}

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
