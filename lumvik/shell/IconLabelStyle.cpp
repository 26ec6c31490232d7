#include "lumvik/shell/IconLabelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

namespace lumvik {

void IconLabelStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButtonLabel || !button || button->direction != Qt::RightToLeft ||
        button->icon.isNull() || button->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The icon's place comes from the option's direction; a left-to-right painter leaves the
    // label's right alignment as it is, next to the icon. Arabic words still run right to left.
    painter->save();
    painter->setLayoutDirection(Qt::LeftToRight);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
}

void installIconLabelStyle() {
    QApplication::setStyle(new IconLabelStyle);
}

}  // namespace lumvik
