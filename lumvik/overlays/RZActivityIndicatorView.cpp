/*
 * Puts a spinning activity indicator in the middle of the HUD box that the base class paints.
 * Setup starts the spinning, and each resize centres the indicator again without changing its
 * size.
 */
#include "lumvik/overlays/RZActivityIndicatorView.h"

#include <QPainter>

namespace lumvik {

RZActivityIndicatorView::RZActivityIndicatorView(const RZConfig& config, QWidget* parent)
    : RZProgressBaseView(config, parent),
      m_activityIndicatorView(new ActivityIndicator(config.activityIndicatorStyle,
                                                    config.activityIndicatorColor, this)) {
    // Called here because a virtual call made in the base constructor would not reach this class's
    // override, and the indicator would not exist yet.
    setup();
}

void RZActivityIndicatorView::setup() {
    RZProgressBaseView::setup();
    m_activityIndicatorView->startAnimating();
}

void RZActivityIndicatorView::resizeEvent(QResizeEvent*) {
    m_activityIndicatorView->move((width() - m_activityIndicatorView->width()) / 2,
                                  (height() - m_activityIndicatorView->height()) / 2);
}

void RZActivityIndicatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBox(painter);
}

}  // namespace lumvik
