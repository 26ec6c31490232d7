/*
 * Maps a whole-number slider onto a float range and sends the user's changes to a delegate through
 * two virtual calls, changed and ended. The base class owns the slider, the readout and the
 * conversion both ways; the subclasses supply a title, a range and the delegate calls. Values set
 * by the editor take a separate path that updates the readout but calls neither hook.
 */
#include "lumvik/panels/simple/widgets/SliderPanels.h"

#include <QHBoxLayout>

namespace lumvik {

// The minimum must lie below the maximum, since setValue divides by their difference.
SliderPanel::SliderPanel(const QString& title, float minimum, float maximum, QWidget* parent)
    : BaseToolView(parent), minimum_(minimum), maximum_(maximum) {
    setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-size: 13px; }"
        "QSlider::groove:horizontal { height: 4px; background: #3a3a46; border-radius: 2px; }"
        "QSlider::sub-page:horizontal { background: #3dbcb7; border-radius: 2px; }"
        "QSlider::handle:horizontal { background: white; width: 18px; margin: -7px 0;"
        "  border-radius: 9px; }"));
    title_ = new QLabel(title, this);
    title_->setMinimumWidth(64);
    readout_ = new QLabel(this);
    readout_->setMinimumWidth(40);
    readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(0, steps);
    slider_->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 4, 16, 4);
    layout->setSpacing(12);
    layout->addWidget(title_);
    layout->addWidget(slider_, 1);
    layout->addWidget(readout_);
    connect(slider_, &QSlider::valueChanged, this, [this] {
        showReadout();
        changed(value());
        // During a drag the knob is down, so the end waits for sliderReleased; a key or a groove
        // click has no release to wait for and ends at once.
        if (!slider_->isSliderDown()) ended();
    });
    connect(slider_, &QSlider::sliderReleased, this, [this] { ended(); });
    showReadout();
}

float SliderPanel::value() const {
    // In the range 0.1 to 3, position 500 gives 0.1 + 2.9 x 0.5 = 1.55.
    return minimum_ + (maximum_ - minimum_) * float(slider_->value()) / steps;
}

void SliderPanel::setValue(float value) {
    const float clamped = qBound(minimum_, value, maximum_);
    // Blocking the slider's signals also silences the handler that refreshes the readout, hence
    // the call below.
    const QSignalBlocker block(slider_);
    // The value is rounded to the nearest step: 1 in the range 0.1 to 3 lands on position 310,
    // which value() reads back as about 0.999.
    slider_->setValue(qRound((clamped - minimum_) / (maximum_ - minimum_) * steps));
    showReadout();
}

void SliderPanel::showReadout() {
    readout_->setText(QString::number(value(), 'f', 2));
}

OpacityView::OpacityView(QWidget* parent) : SliderPanel(tr("Opacity"), 0, 1, parent) {
    setObjectName(QStringLiteral("opacityView"));
    slider()->setObjectName(QStringLiteral("opacitySlider"));
}

void OpacityView::changed(float value) {
    if (delegate_) delegate_->opacityChanged(value);
}

void OpacityView::ended() {
    if (delegate_) delegate_->opacityEnded();
}

VolumeView::VolumeView(QWidget* parent) : SliderPanel(tr("Volume"), 0, 1, parent) {
    setObjectName(QStringLiteral("volumeView"));
    slider()->setObjectName(QStringLiteral("volumeSlider"));
}

void VolumeView::changed(float value) {
    if (delegate_) delegate_->volumeChanged(value);
}

void VolumeView::ended() {
    if (delegate_) delegate_->volumeEnded();
}

FontSizeView::FontSizeView(QWidget* parent) : SliderPanel(tr("Scale"), 0.1f, 3, parent) {
    setObjectName(QStringLiteral("fontSizeView"));
    slider()->setObjectName(QStringLiteral("sizeSlider"));
}

void FontSizeView::changed(float value) {
    if (!delegate_) return;
    // The mode is read at every report, so switching isSticker affects the next value without
    // rebuilding the panel.
    if (isSticker)
        delegate_->stickerScaleChanged(value);
    else
        delegate_->fontSizeChanged(double(value));
}

// Both modes end through the same call.
void FontSizeView::ended() {
    if (delegate_) delegate_->sizeEnded();
}

BlurView::BlurView(QWidget* parent) : SliderPanel(tr("Blur"), 0, 1, parent) {
    setObjectName(QStringLiteral("blurView"));
    slider()->setObjectName(QStringLiteral("blurSlider"));
}

// Blur reports values only; the end of a change falls to the base class's empty ended.
void BlurView::changed(float value) {
    if (delegate_) delegate_->blurChanged(value);
}

LayoutView::LayoutView(QWidget* parent) : BaseToolView(parent) {
    setObjectName(QStringLiteral("layoutView"));
}

}  // namespace lumvik
