/*
 * Connects the pins, base line and handles to a DurationLayout that holds the selection, positions
 * and times. Each action changes the layout first, then place() copies its results to the widgets,
 * so the widgets are never the source of a position. reloadPins rebuilds the pins from the
 * layout's list and must run again when the project's layers or the panel's size change. Pin index
 * i is the same in pinArray_, layout_.pins and layout_.pinCenters.
 */
#include "lumvik/panels/media/widgets/DurationView.h"

#include <QPointer>
#include <QTimer>

#include "lumvik/global/Global.h"
#include "lumvik/panels/base/widgets/FadeTransition.h"
#include "lumvik/panels/media/widgets/DurationParts.h"

namespace lumvik {

DurationView::DurationView(QWidget* parent) : BaseToolView(parent) {
    setObjectName(QStringLiteral("DurationView"));
    baseLineView_ = new BaseLine(this);
    connect(baseLineView_, &BaseLine::baseLineTapped, this, [this] { selectPin(nullptr); });
    bar_ = new QLabel(this);
    bar_->resize(100, int(DurationLayout::barHeight));
    bar_->setFont(Global::font(QStringLiteral("Zarid Sans Regular"), 10));
    bar_->setAlignment(Qt::AlignCenter);
    bar_->setStyleSheet(QStringLiteral("color: white; background: blue;"));
    // The bar takes no mouse events, so a tap on it goes to what lies beneath.
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    left_ = new RangeThumb(this);
    right_ = new RangeThumb(this);
    connect(left_, &RangeThumb::panned, this, &DurationView::handleLeftPan);
    connect(right_, &RangeThumb::panned, this, &DurationView::handleRightPan);
    connect(left_, &RangeThumb::panEnded, this, &DurationView::applyTimes);
    connect(right_, &RangeThumb::panEnded, this, &DurationView::applyTimes);
}

void DurationView::reloadContent() {
    reloadPins();
}

void DurationView::reloadPins() {
    // A pin's own tap can lead here: pins go once their events are over.
    for (PinView* pin : pinArray_) {
        // Hidden at once, since deletion waits for the event loop and old pins would otherwise
        // show among the new ones.
        pin->hide();
        pin->deleteLater();
    }
    pinArray_.clear();
    layout_.reloadPins(QSizeF(size()));
    baseLineView_->setGeometry(layout_.baseLineFrame().toRect());
    baseLineView_->line()->setGeometry(layout_.stripeFrame().toRect());
    for (const BaseInfoPtr& layer : layout_.pins) {
        auto* pin = new PinView(QSizeF(DurationLayout::pinWidth, DurationLayout::pinHeight), this);
        pin->setBaseInfo(layer);
        connect(pin, &PinView::pinTapped, this, &DurationView::pinTapped);
        pin->show();
        // Each new pin goes to the bottom of the stack, so where two pins overlap the earlier one
        // is drawn on top and gets the tap.
        pin->lower();
        pinArray_.append(pin);
    }
    place();
}

PinView* DurationView::selectedPinView() const {
    const int index = layout_.selectedPin;
    // The index can be -1 for no selection, hence the check at both ends.
    return index >= 0 && index < pinArray_.size() ? pinArray_.at(index) : nullptr;
}

void DurationView::selectPin(PinView* pin) {
    // The handles, pins and bar move to the new selection in a 0.3 s cross-fade.
    addFadeTransition(this);
    // A null pin is not in the list, so indexOf gives -1, which stands for no selection.
    layout_.selectPin(int(pinArray_.indexOf(pin)));
    place();
}

void DurationView::place() {
    for (qsizetype i = 0; i < pinArray_.size() && i < layout_.pinCenters.size(); ++i) {
        PinView* pin = pinArray_.at(i);
        const QPointF center = layout_.pinCenters.at(i);
        // Centres become corners: a 30 by 50 pin centred at (100, 40) moves to (85, 15).
        pin->move(
            QPointF(center.x() - pin->width() / 2.0, center.y() - pin->height() / 2.0).toPoint());
        pin->setSelected(i == layout_.selectedPin);
    }
    left_->setVisible(layout_.leftShown);
    left_->centerAt(QPointF(layout_.leftX, layout_.baseLineY));
    right_->centerAt(QPointF(layout_.rightX, layout_.baseLineY));
    bar_->setGeometry(layout_.bar.toRect());
    // This font and the colour below are only switched on here, so the bar keeps them through
    // later calls.
    if (layout_.barTitleFont) bar_->setFont(Global::font(QStringLiteral("Zarid Sans Black"), 13));
    bar_->setText(layout_.barText);
    if (layout_.isloaded)
        bar_->setStyleSheet(QStringLiteral("color: white; background: rgb(69, 77, 107);"));
    left_->timeLabel()->setText(layout_.leftLabel);
    right_->timeLabel()->setText(layout_.rightLabel);
    // Raised last so that a handle over a pin or the bar stays visible and takes the press.
    left_->raise();
    right_->raise();
}

void DurationView::handleLeftPan(double dx) {
    // The layout decides how far the handle really goes; place() then shows the result.
    layout_.dragLeft(dx);
    place();
}

void DurationView::handleRightPan(double dx) {
    layout_.dragRight(dx);
    place();
}

void DurationView::applyTimes() {
    // The times are written at once, but the delegate hears of it on the next turn of the event
    // loop, after the handle's release event has ended.
    layout_.applyTimes();
    QPointer<DurationView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        if (DurationViewDelegate* delegate = self->delegate_.get()) delegate->layerTimingChanged();
    });
}

void DurationView::pinTapped(PinView* pin) {
    // Held here: the editor's answer may reload the pins, and the tapped one with them.
    const BaseInfoPtr layer = pin->baseInfo();
    if (!layer) return;
    // The panel shows its own selection before the delegate is told; pin is not used after that
    // call.
    selectPin(pin);
    if (DurationViewDelegate* delegate = delegate_.get()) delegate->layerPinSelected(layer);
}

}  // namespace lumvik
