/*
 * Stateless helpers for the texts and pictures of a cell, each computing its result from its
 * arguments alone.
 */
#include "lumvik/picker/PickerCellText.h"

#include <QPainter>
#include <cmath>

namespace lumvik {

QString timeFormattedWithTimeInterval(double seconds) {
    // Rounding comes before the split into fields, so 3599.6 becomes 3600 and reads 1:00:00.
    const long long total = std::llround(seconds);  // halves away from zero
    const long long hours = total / 3600;
    const long long minutes = (total % 3600) / 60;
    const long long rest = total % 60;
    if (total < 3600) return QString::asprintf("%lld:%02lld", total / 60, rest);
    return QString::asprintf("%lld:%02lld:%02lld", hours, minutes, rest);
}

QImage iconOnBackground(const QImage& icon, const QColor& colour, QSize size) {
    if (icon.isNull() || size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QPainter painter(&image);
    const QSizeF iconSize = icon.deviceIndependentSize();
    // An icon larger than the picture gets negative offsets and is cropped evenly on both sides.
    painter.drawImage(
        QPointF((size.width() - iconSize.width()) / 2, (size.height() - iconSize.height()) / 2),
        icon);
    return image;
}

QSizeF previewContentSize(QSize pixelSize, QSizeF box) {
    if (pixelSize.width() == 0 || pixelSize.height() == 0) return {};
    const double w = pixelSize.width(), h = pixelSize.height();
    // The smaller scale wins: 4000x3000 in a 100x100 box takes 100/4000 and gives 100x75.
    const double factor = box.height() / box.width() < h / w ? box.height() / h : box.width() / w;
    return {w * factor, h * factor};
}

}  // namespace lumvik
