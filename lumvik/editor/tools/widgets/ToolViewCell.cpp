/*
 * Paints one checkable tool bar button: an icon with a faint shadow above an elided label.
 * resizeEvent loads the icon for the title and keeps it in icon_ at device resolution, so
 * paintEvent only tints and places it. The selected and enabled states are read afresh at each
 * paint, so neither is baked into the cached icon.
 */
#include "lumvik/editor/tools/widgets/ToolViewCell.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>

#include "lumvik/global/Global.h"

namespace lumvik {

namespace {

// The icon drawn in one colour, keeping its shape's alpha.
QPixmap tinted(const QPixmap& icon, QColor colour) {
    QPixmap out(icon.size());
    out.setDevicePixelRatio(icon.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawPixmap(0, 0, icon);
    // SourceIn takes the colour from the fill and the alpha from what is already there, so the
    // pixmap has to start transparent and receive the icon first.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), colour);
    return out;
}

}  // namespace

ToolViewCell::ToolViewCell(const QString& title, QWidget* parent)
    : QAbstractButton(parent), title_(title) {
    setObjectName(QStringLiteral("tool_") + title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(label());
    setAccessibleName(label());
}

QString ToolViewCell::label() const {
    return QCoreApplication::translate("Tools", title_.toUtf8().constData());
}

QPixmap ToolViewCell::toolIcon(const QString& title, int side) {
    const QString path = QStringLiteral(":/tools/pro_tool_%1.svg").arg(title);
    if (!QFile::exists(path)) return {};
    QPixmap image(path);
    if (image.isNull()) return {};
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QSize ToolViewCell::sizeHint() const {
    return {96, 60};
}

void ToolViewCell::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    const qreal ratio = devicePixelRatioF();
    const int side = qMax(8, int(height() * 0.42));
    // A cell 60 high gives side 25; at a pixel ratio of 2 the pixmap is made 50 pixels on its
    // longer edge and then marked with that ratio, so it still covers 25 units but stays sharp.
    icon_ = toolIcon(title_, int(side * ratio));
    icon_.setDevicePixelRatio(ratio);
}

void ToolViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool selected = isChecked();
    const int labelHeight = qMax(12, height() / 4);
    const QRect iconArea(0, 2, width(), height() - labelHeight - 4);
    if (!icon_.isNull()) {
        const QSizeF size = icon_.deviceIndependentSize();
        const QPointF at(iconArea.center().x() - size.width() / 2 + 0.5,
                         iconArea.center().y() - size.height() / 2 + 0.5);
        // A soft black shadow (offset 3, 3) under the icon.
        QPixmap shadow = tinted(icon_, QColor(0, 0, 0, 128));
        // The shadow is already half transparent, so opacity 0.5 leaves about a quarter black; it
        // must go back to 1 before the icon and label are drawn.
        painter.setOpacity(0.5);
        painter.drawPixmap(at + QPointF(1.5, 1.5), shadow);
        painter.setOpacity(1);
        painter.drawPixmap(at, selected ? tinted(icon_, QColor(selectedTint)) : icon_);
    }
    QFont font = painter.font();
    font.setPixelSize(qMax(9, labelHeight - 3));
    painter.setFont(font);
    painter.setPen(selected ? Global::themeColor : QColor(Qt::white));
    // Set after the selection colour so that a disabled cell shows the pale pen even when it is
    // checked.
    if (!isEnabled()) painter.setPen(QColor(255, 255, 255, 90));
    painter.drawText(QRect(0, height() - labelHeight - 3, width(), labelHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(label(), Qt::ElideRight, width() - 4));
}

}  // namespace lumvik
