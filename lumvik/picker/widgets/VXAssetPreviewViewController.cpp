/*
 * Shows one library asset at a time: a still picture painted by the widget itself and, for a
 * video, a player view laid over it. setAsset drops the previous player, resizes the widget to the
 * asset's fitted size, requests the picture asynchronously and then starts the movie. The picture
 * callback and setAsset share a generation counter, so an answer meant for an earlier asset is
 * ignored.
 */
#include "lumvik/picker/widgets/VXAssetPreviewViewController.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "lumvik/picker/PickerCellText.h"
#include "lumvik/picker/VXPhotoLibrary.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"

namespace lumvik {

using namespace platform::photos;

VXAssetPreviewViewController::VXAssetPreviewViewController(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    playerView_ = new VideoPlayerView(this);
    playerView_->setVideoGravity(platform::media::VideoGravity::resizeAspect);
    playerView_->hide();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableSize() : QSize(1280, 900);
    box_ = QSizeF(available) * 0.5;
}

VXAssetPreviewViewController::~VXAssetPreviewViewController() {
    // The view was given a raw pointer to the player, and members die before QWidget deletes its
    // children, so the view has to let go of the player here.
    if (player_) player_->pause();
    playerView_->setPlayer(nullptr);
}

void VXAssetPreviewViewController::setAsset(AssetPtr asset) {
    // Raised for a null asset too, so that a picture still on its way for the previous one cannot
    // fill the emptied preview.
    ++generation_;
    asset_ = std::move(asset);
    if (player_) player_->pause();
    playerView_->setPlayer(nullptr);
    playerView_->hide();
    player_.reset();
    image_ = QImage();
    update();
    if (!asset_) return;
    const QSizeF fitted = previewContentSize(asset_->pixelSize(), box_);
    if (fitted.isValid()) {
        preferred_ = fitted.toSize();
        resize(preferred_);
    }
    QPointer<VXAssetPreviewViewController> self(this);
    const quint64 generation = generation_;
    // The still picture first: a movie shows its first frame until it plays.
    VXPhotoLibrary::fullResolutionImage(asset_, std::max(preferred_.width(), preferred_.height()),
                                        [self, generation](const QImage& image) {
                                            // The answer may come after the widget is gone or has
                                            // moved on to another asset; both are checked before
                                            // any member is written.
                                            if (!self || self->generation_ != generation) return;
                                            self->image_ = image;
                                            self->update();
                                            emit self->imageLoaded();
                                        });
    if (asset_->mediaType == MediaType::video) {
        auto item = platform::media::PlayerItem::itemWithURL(asset_->path());
        item->preferredMaximumResolution = preferred_;
        player_ = std::make_unique<platform::media::Player>(item);
        playerView_->setPlayer(player_.get());
        playerView_->setGeometry(rect());
        playerView_->show();
        player_->play();
    }
}

bool VXAssetPreviewViewController::isPlaying() const {
    return player_ && player_->rate() > 0;
}

void VXAssetPreviewViewController::resizeEvent(QResizeEvent*) {
    playerView_->setGeometry(rect());
}

void VXAssetPreviewViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (image_.isNull()) return;
    // A 4000x3000 picture in a 960x540 widget is drawn at 720x540, leaving 120 pixels of
    // background at each side.
    const QSizeF size = QSizeF(image_.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size),
        image_);
}

}  // namespace lumvik
