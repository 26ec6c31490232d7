/*
 * Shows a movie as a strip of frames under two handles and turns handle drags into range reports.
 * setup() fills the model and starts a frame maker, whose images arrive later and fill their slots
 * one by one. A drag goes from the handle to the model, and only an accepted move comes back to
 * shift the handle, emit the signals and update the bars. The model's handle centres are the
 * shared state from which handles, bars and time texts are set.
 */
#include "lumvik/editor/trim/widgets/VideoRangeView.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "lumvik/editor/trim/RangeFrames.h"
#include "lumvik/editor/trim/widgets/VideoRangeThumb.h"
#include "lumvik/global/Global.h"

namespace lumvik {

VideoRangeView::VideoRangeView(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(40 + labelRow);
    thumbView_ = new QWidget(this);
    thumbView_->setObjectName(QStringLiteral("thumbView"));
    thumbView_->setAttribute(Qt::WA_StyledBackground);
    thumbView_->setStyleSheet(QStringLiteral("#thumbView { background: #0a60ff; }"));
    for (int i = 0; i < VideoRangeModel::THUMB_COUNT; ++i) {
        auto* image = new QLabel(thumbView_);
        image->setAlignment(Qt::AlignCenter);
        thumbs_.push_back(image);
    }
    top_ = new QWidget(this);
    bottom_ = new QWidget(this);
    for (QWidget* bar : {top_, bottom_}) {
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setStyleSheet(QStringLiteral("background: #ffcc00;"));
    }
    left_ = new VideoRangeThumb(this);
    right_ = new VideoRangeThumb(this);
    left_->setObjectName(QStringLiteral("left"));
    right_->setObjectName(QStringLiteral("right"));
    connect(left_, &VideoRangeThumb::dragged, this,
            [this](double dx) { moved(model_.dragLeft(dx), left_); });
    connect(right_, &VideoRangeThumb::dragged, this,
            [this](double dx) { moved(model_.dragRight(dx), right_); });
}

void VideoRangeView::setup(platform::media::AssetPtr asset, double start, double duration) {
    model_.setup(asset ? asset->duration().seconds() : 0, start, duration);
    for (QLabel* image : thumbs_) image->clear();
    frames_.clear();
    // Deleting the old maker cancels its job and drops the frames still queued, so none of an
    // earlier movie lands in the new strip.
    delete maker_;
    maker_ = new RangeFrames(this);
    connect(maker_, &RangeFrames::frameReady, this, [this](int index, const QImage& image) {
        if (index < 0 || index >= int(thumbs_.size()) || image.isNull()) return;
        frames_[index] = image;
        showFrame(index);
    });
    connect(maker_, &RangeFrames::finished, this, &VideoRangeView::framesLoaded);
    // A null asset starts nothing, so framesLoaded does not come; a movie of length 0 has an empty
    // list and goes straight to it.
    if (asset) maker_->start(asset, model_.frameTimes());
    layoutHandles();
}

int VideoRangeView::handleHeight() const {
    return std::max(0, height() - labelRow);
}

void VideoRangeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutHandles();
}

void VideoRangeView::layoutHandles() {
    if (model_.isMoved) return;
    const int w = width(), h = handleHeight();
    model_.layout(w);
    const double inset = VideoRangeModel::TOP_HEGIHT;
    const QRectF strip(VideoRangeModel::THUMB_OFFSET, inset, w - VideoRangeModel::HANDLE_WIDTH,
                       h - 2 * inset);
    thumbView_->setGeometry(strip.toRect());
    const double n = VideoRangeModel::THUMB_COUNT;
    // Slots are rounded outwards to whole pixels, so fractional widths leave no gaps: slots 30.8
    // wide span 0 to 31 and 30 to 62.
    for (int i = 0; i < int(thumbs_.size()); ++i)
        thumbs_[i]->setGeometry(
            QRectF(strip.width() / n * i, 0, strip.width() / n, strip.height()).toAlignedRect());
    for (VideoRangeThumb* handle : {left_, right_})
        handle->setFrame(QRect(0, 0, int(VideoRangeModel::HANDLE_WIDTH), h));
    // Only shifts the handle sideways, so setFrame() has to give it its size before.
    left_->setCenterX(model_.leftX);
    right_->setCenterX(model_.rightX);
    updateBars();
}

void VideoRangeView::showFrame(int index) {
    // Each frame fills its slot, cropped to it, as a strip of film does.
    const auto it = frames_.find(index);
    QLabel* slot = thumbs_[index];
    if (it == frames_.end() || slot->size().isEmpty()) return;
    // A 50 x 28 frame in a slot 35 x 52 is scaled to about 93 x 52, then the middle 35 columns are
    // kept.
    const QImage filled =
        it->second.scaled(slot->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QRect crop(QPoint(0, 0), slot->size());
    crop.moveCenter(filled.rect().center());
    slot->setPixmap(QPixmap::fromImage(filled.copy(crop)));
}

void VideoRangeView::updateBars() {
    const int h = handleHeight();
    const double inset = VideoRangeModel::TOP_HEGIHT;
    const double width = model_.rightX - model_.leftX;
    top_->setGeometry(QRectF(model_.leftX, 0, width, inset).toRect());
    bottom_->setGeometry(QRectF(model_.leftX, h - inset, width, inset).toRect());
    left_->setTime(Global::formatTime(model_.timeForX(model_.leftX)));
    right_->setTime(Global::formatTime(model_.timeForX(model_.rightX)));
    // Lifts the handles over the bars, the right one on top where they overlap.
    left_->raise();
    right_->raise();
}

void VideoRangeView::moved(const std::optional<VideoRangeModel::Report>& report,
                           VideoRangeThumb* handle) {
    if (!report) return;
    handle->setCenterX(handle == left_ ? model_.leftX : model_.rightX);
    // The range goes out before the seek: TrimController pauses the preview on the first and seeks
    // it on the second.
    emit videoRangeChanged(report->start, report->duration);
    emit videoRangeSeek(report->seekTime);
    updateBars();
}

}  // namespace lumvik
