/*
 * Paints three round icons in code, so that no image files have to be loaded. A ring is drawn for
 * all of them, then a dot and stem, a tick or a cross goes inside it. The inner marks use fixed
 * coordinates on the 56-pixel square, so changing the side alone would resize only the ring.
 */
#include "lumvik/overlays/QDProgressHUDBundle.h"

#include <QPainter>
#include <QPainterPath>

namespace lumvik {

QImage qdBundleImage(const QString& name) {
    // Unknown names leave here, which is why the last branch below can draw the cross without
    // testing for "error".
    if (name != "info" && name != "success" && name != "error") return QImage();
    // Drawn at twice the 28-pixel image size, for sharp scaling.
    const int side = 56;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // The pen reaches 2.25 pixels outside the path, so the inset of 3 keeps the whole stroke
    // inside the image.
    painter.drawEllipse(QRectF(3, 3, side - 6, side - 6));
    if (name == "info") {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPointF(28, 17), 3.5, 3.5);
        painter.drawRoundedRect(QRectF(25, 24, 6, 19), 3, 3);
    } else if (name == "success") {
        QPainterPath check;
        check.moveTo(16, 29);
        check.lineTo(25, 38);
        check.lineTo(41, 20);
        painter.drawPath(check);
    } else {
        painter.drawLine(QPointF(19, 19), QPointF(37, 37));
        painter.drawLine(QPointF(37, 19), QPointF(19, 37));
    }
    return image;
}

}  // namespace lumvik
