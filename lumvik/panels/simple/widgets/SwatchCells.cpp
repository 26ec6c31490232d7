/*
 * Paints the colour and gradient swatches. The show methods turn hex text into stored colours and
 * ask for a repaint; painting then uses those colours and takes the border from the checked state.
 */
#include "lumvik/panels/simple/widgets/SwatchCells.h"

#include <QLinearGradient>
#include <QPainter>

#include "lumvik/global/Global.h"

namespace lumvik {

ColorCell::ColorCell(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("ColorCell"));
}

void ColorCell::showColor(const QString& hex) {
    color_ = Global::colorFromHex(hex);
    setToolTip(hex);
    update();
}

void ColorCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(cellBorder(isChecked()), 2));
    painter.setBrush(color_);
    // The inset of 1 is half the pen's width, so the border is not cut off at the cell's edge. The
    // ellipse is a circle only in a square cell.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

GradientCell::GradientCell(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("GradientCell"));
}

void GradientCell::showGradient(const QString& start, const QString& end) {
    start_ = Global::colorFromHex(start);
    end_ = Global::colorFromHex(end);
    setToolTip(start + QStringLiteral(" – ") + end);
    update();
}

void GradientCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from top to bottom and is rebuilt at each paint, so it follows the cell's
    // current height.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, start_);
    gradient.setColorAt(1, end_);
    painter.setPen(QPen(cellBorder(isChecked()), 2));
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}

}  // namespace lumvik
