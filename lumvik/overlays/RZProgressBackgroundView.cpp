/*
 * Fills its whole area with one flat colour, copied at construction, so later configuration
 * changes don't reach it.
 */
#include "lumvik/overlays/RZProgressBackgroundView.h"

#include <QPainter>

namespace lumvik {

RZProgressBackgroundView::RZProgressBackgroundView(const RZConfig& config, QWidget* parent)
    : QWidget(parent), m_color(config.backgroundColor) {}

void RZProgressBackgroundView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), m_color);
}

}  // namespace lumvik
