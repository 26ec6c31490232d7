/*
 * Provides the font lookup and image helpers that the drawing steps share. registerFonts loads the
 * curated font files and records the family name Qt reports for each, and fontOf later turns a
 * file name into a font through that map. The map is the only shared state: it is filled once and
 * then only read, so registration must come first. The image helpers keep no state and return new
 * images.
 */
#include "Design.h"

#include <QDir>
#include <QFontDatabase>
#include <QMap>
#include <QPainter>
#include <cstdio>

namespace content {

namespace {

// Maps a font file name to its family name, which can differ from the file name.
QMap<QString, QString>& families() {
    static QMap<QString, QString> map;
    return map;
}

}  // namespace

bool registerFonts(const Folders& folders) {
    const QStringList files =
        QDir(folders.curated + "/fonts").entryList({"*.ttf", "*.otf"}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(folders.font(file));
        const QStringList names = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || names.isEmpty()) {
            fprintf(stderr, "lumvik-content: cannot load font %s\n", qPrintable(file));
            return false;
        }
        families()[file] = names.first();
    }
    // An empty or absent font folder counts as failure, since drawing would otherwise fall back to
    // the default font.
    return !files.isEmpty();
}

QFont fontOf(const QString& fileName, double pixelSize) {
    QFont f(families().value(fileName, QStringLiteral("DejaVu Sans")));
    // The weight is read from the file name: Lato-Black gives Black, Amiri-Bold gives Bold, and
    // lobster keeps the normal weight.
    if (fileName.contains("Black"))
        f.setWeight(QFont::Black);
    else if (fileName.contains("Bold"))
        f.setWeight(QFont::Bold);
    // Qt needs a pixel size above zero, so 0.3, which rounds to 0, becomes 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QColor hex(const QString& text, int alpha) {
    QColor c(text);
    c.setAlpha(alpha);
    return c;
}

QImage loadTrimmed(const QString& path) {
    QImage image(path);
    if (image.isNull()) return image;
    // The scan below reads pixels as QRgb, which needs a format with four bytes a pixel.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha below 8 of 255 counts as empty, so a faint haze does not hold the border open.
            if (qAlpha(line[x]) < 8) continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    // right is still -1 when no pixel passed the test; the image is then returned whole. Otherwise
    // both corners are inclusive: left 10 and right 19 give a width of 10.
    if (right < left) return image;
    return image.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
}

QImage silhouette(const QImage& image, const QColor& color) {
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    // SourceIn keeps the alpha already painted and replaces its colour, so a half transparent
    // pixel stays half transparent in the new colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    return out;
}

QImage cover(const QImage& image, QSize size) {
    // The larger scale factor wins, so one side fits and the other overflows. A 200x100 image for
    // 50x50 becomes 100x50 and is cut from x = 25.
    const QImage scaled =
        image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2,
                       size.width(), size.height());
}

bool savePng(const QImage& image, const QString& path) {
    if (image.save(path, "PNG")) return true;
    fprintf(stderr, "lumvik-content: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace content
