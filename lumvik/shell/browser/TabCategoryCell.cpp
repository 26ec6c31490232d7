/*
 * Draws a text tab whose look depends on two independent states: selection, which whitens the
 * title and adds the bar, and keyboard focus, which adds a dotted outline. The enlarged font set
 * at construction feeds both the size hint and the bar's width, so they stay in step.
 */
#include "lumvik/shell/browser/TabCategoryCell.h"

#include <QPainter>

#include "lumvik/global/Global.h"

namespace lumvik {

TabCategoryCell::TabCategoryCell(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("TabCategoryCell"));
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    QFont bigger = font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.15);
    setFont(bigger);
}

void TabCategoryCell::setSelectedState(bool selected) {
    selected_ = selected;
    update();
}

QSize TabCategoryCell::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 32, metrics.height() + 22};
}

void TabCategoryCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(selected_ ? Qt::white : QColor(170, 170, 180));
    // Centring in a rectangle 6 shorter lifts the title clear of the bar, which is painted from
    // height - 5 to height - 2.
    painter.drawText(rect().adjusted(0, 0, 0, -6), Qt::AlignCenter, text());
    if (selected_) {
        const QFontMetrics metrics(font());
        // A title 60 wide gets a bar of 68; in a narrow tab the bar stops 4 short of each edge.
        const int bar = std::min(metrics.horizontalAdvance(text()) + 8, width() - 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Global::themeColor);
        painter.drawRoundedRect(QRectF((width() - bar) / 2.0, height() - 5, bar, 3), 1.5, 1.5);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Global::themeColor, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

}  // namespace lumvik
