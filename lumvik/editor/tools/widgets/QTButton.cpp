/*
 * Paints icon and title itself when the button has both, and leaves the rest to QPushButton.
 * titleHeight splits the button: titleRect takes the bottom, imageRect what is left above.
 */
#include "lumvik/editor/tools/widgets/QTButton.h"

#include <QPainter>
#include <QPainterPath>

namespace lumvik {

QTButton::QTButton(QWidget* parent) : QPushButton(parent) {}

int QTButton::titleHeight() const {
    return titleLabelHeight >= 0 ? titleLabelHeight : fontMetrics().height();
}

QRect QTButton::imageRect() const {
    const int t = titleHeight();
    // A button 80 high with a title of 16 and a gap of 4 leaves 60 for the image; a button too low
    // for its title gets 0, not a negative height.
    return QRect(0, 0, width(), qMax(0, int(height() - t - kTextTopPadding)));
}

QRect QTButton::titleRect() const {
    const int t = titleHeight();
    return QRect(0, height() - t, width(), t);
}

void QTButton::paintEvent(QPaintEvent* event) {
    if (icon().isNull() || text().isEmpty()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = imageRect();
    const qreal ratio = devicePixelRatioF();
    const QPixmap image = icon().pixmap(area.size(), ratio);
    const QSizeF size = image.deviceIndependentSize().scaled(area.size(), Qt::KeepAspectRatio);
    // QRect::center() is a whole pixel: a width of 101 gives 50, and the added 0.5 gives the true
    // middle, 50.5.
    const QRectF target(area.center().x() - size.width() / 2 + 0.5,
                        area.center().y() - size.height() / 2 + 0.5, size.width(), size.height());
    QPainterPath clip;
    clip.addRoundedRect(target, 5, 5);
    painter.setClipPath(clip);
    painter.drawPixmap(target, image, QRectF(image.rect()));
    // The title lies outside the image's clip and would not show with it on.
    painter.setClipping(false);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(titleRect(), Qt::AlignCenter, text());
}

}  // namespace lumvik
