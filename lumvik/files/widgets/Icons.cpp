/*
 * Paints the browser's icons in code instead of loading image files. Each icon is drawn at its
 * first use, at twice its nominal size in pixels, and kept for the life of the program, so callers
 * get a reference to a shared image. The checkmark is painted straight onto the caller's painter
 * instead, since its look depends on selection and animation progress.
 */
#include "lumvik/files/widgets/Icons.h"

#include <QPainter>

#include "lumvik/files/ThumbnailGenerator.h"

namespace lumvik::files {

namespace {

// Sizes and coordinates are in points: 64 by 64 makes an image of 128 by 128 pixels, and its pixel
// ratio of 2 lets the painter scale the drawing to fit.
template <class Draw>
QImage drawn(int w, int h, Draw draw) {
    QImage image(w * 2, h * 2, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted over
    // it.
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(2);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

}  // namespace

const QImage& genericFolderIcon() {
    static const QImage image = drawn(64, 64, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(92, 170, 240));
        QPainterPath tab;
        tab.addRoundedRect(QRectF(4, 10, 24, 12), 3, 3);
        p.drawPath(tab);
        p.drawRoundedRect(QRectF(4, 14, 56, 40), 4, 4);
        // The lighter front starts at 20 and the back at 14, which leaves a darker strip 6 points
        // high beneath the tab.
        p.setBrush(QColor(120, 190, 250));
        p.drawRoundedRect(QRectF(4, 20, 56, 34), 4, 4);
    });
    return image;
}

const QImage& genericDocumentIcon() {
    static const QImage image = drawn(64, 64, [](QPainter& p) {
        QPainterPath page;
        page.moveTo(14, 4);
        page.lineTo(40, 4);
        page.lineTo(52, 16);
        page.lineTo(52, 60);
        page.lineTo(14, 60);
        page.closeSubpath();
        p.setPen(QPen(QColor(150, 150, 156), 1.5));
        p.setBrush(Qt::white);
        p.drawPath(page);
        // The open path is filled as a triangle but stroked only along its two drawn sides; the
        // page outline already has the slanted one.
        QPainterPath fold;
        fold.moveTo(40, 4);
        fold.lineTo(40, 16);
        fold.lineTo(52, 16);
        p.setBrush(QColor(232, 232, 236));
        p.drawPath(fold);
        p.setPen(QPen(separatorGray(), 2));
        for (int y = 26; y <= 50; y += 6) p.drawLine(QPointF(20, y), QPointF(46, y));
    });
    return image;
}

const QImage& detailButtonImage() {
    static const QImage image = drawn(22, 22, [](QPainter& p) {
        p.setPen(QPen(checkmarkBlue(), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 1.5, 19, 19));
        QFont font;
        font.setPixelSize(14);
        font.setBold(true);
        font.setItalic(true);
        p.setFont(font);
        p.drawText(QRectF(1, 1, 20, 20), Qt::AlignCenter, QStringLiteral("i"));
    });
    return image;
}

const QImage& disclosureButtonImage() {
    static const QImage image = drawn(9, 14, [](QPainter& p) {
        p.setPen(QPen(QColor(199, 199, 204), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(1.5, 1.5), QPointF(7.5, 7), QPointF(1.5, 12.5)}));
    });
    return image;
}

// The points are fractions of the rectangle, so the mark scales with it. In one of 13 by 10.5 they
// fall at about (1, 6), (4, 9) and (12, 1).
QPainterPath checkmarkPath(const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.07692, r.top() + r.height() * 0.57143);
    path.lineTo(r.left() + r.width() * 0.30769, r.top() + r.height() * 0.85714);
    path.lineTo(r.left() + r.width() * 0.92308, r.top() + r.height() * 0.09524);
    return path;
}

void paintCheckmark(QPainter* p, const QRectF& rect, bool selected, qreal drawn) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(selected ? QColor(Qt::white) : separatorGray());
    p->drawEllipse(rect);
    // The inner disc is one unit smaller on each side, so the first disc remains as a thin ring:
    // white around blue when selected, grey around white when not.
    const QRectF inner = rect.adjusted(1, 1, -1, -1);
    p->setBrush(selected ? checkmarkBlue() : QColor(Qt::white));
    p->drawEllipse(inner);
    if (selected && drawn > 0) {
        const QPainterPath check = checkmarkPath(inner.adjusted(3.5, 4.5, -3.5, -4.5));
        QPen pen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (drawn < 1) {
            // The stroke grows along the path: one dash as long as the part drawn so far.
            const qreal length = check.length() / pen.widthF();
            pen.setDashPattern({length * drawn, length * 2});
        }
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawPath(check);
    }
    p->restore();
}

}  // namespace lumvik::files
