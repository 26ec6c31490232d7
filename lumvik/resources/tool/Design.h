#pragma once
// What every generation step shares: where the curated sources are and where the resources go,
// the curated fonts by file name, and a few drawing helpers.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace content {

struct Folders {
    QString curated;  // lumvik/resources/curated
    QString out;      // the resources folder being filled

    QString photo(const QString& name) const { return curated + "/photos/" + name; }
    QString art(const QString& name) const { return curated + "/stickers/" + name; }
    QString font(const QString& name) const { return curated + "/fonts/" + name; }
    QString target(const QString& name) const { return out + "/" + name; }
};

// Shipped font files, by the names the catalogue uses.
namespace font {
inline const QString latoBlack = QStringLiteral("Lato-Black.ttf");
inline const QString openSansBold = QStringLiteral("OpenSans-Bold.ttf");
inline const QString lobster = QStringLiteral("lobster.otf");
inline const QString comfortaaBold = QStringLiteral("Comfortaa-Bold.ttf");
inline const QString spartanBold = QStringLiteral("LeagueSpartan-Bold.otf");
inline const QString amiriBold = QStringLiteral("Amiri-Bold.ttf");
inline const QString notoArabicBold = QStringLiteral("NotoSansArabic-Bold.ttf");
inline const QString kufiBold = QStringLiteral("NotoKufiArabic-Bold.ttf");
inline const QString lemonadaBold = QStringLiteral("Lemonada-Bold.otf");
inline const QString lateef = QStringLiteral("Lateef-Regular.ttf");
}  // namespace font

// Registers every curated font with Qt; call on the main thread before any drawing.
bool registerFonts(const Folders& folders);
// The curated font of that file name at a pixel size (a default font when it is unknown).
QFont fontOf(const QString& fileName, double pixelSize);

QColor hex(const QString& text, int alpha = 255);

// A curated image with its fully transparent border cut away; null when it cannot be read.
QImage loadTrimmed(const QString& path);
// The alpha of image as a white shape (alpha kept) so that it can be filled or drawn on black.
QImage silhouette(const QImage& image, const QColor& color = Qt::white);
// image scaled to cover size (cropping the overflow), centred.
QImage cover(const QImage& image, QSize size);

bool savePng(const QImage& image, const QString& path);

}  // namespace content
