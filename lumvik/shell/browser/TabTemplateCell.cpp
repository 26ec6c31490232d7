/*
 * Turns a project into a looping preview by building a composition, wrapping it in a player item
 * and handing that to a player shown in a child view. The cell owns the player while the view only
 * points at it, so setting up and tearing down follow a fixed order. play may be called
 * repeatedly, and stop releases the player until the next play.
 */
#include "lumvik/shell/browser/TabTemplateCell.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>

#include "lumvik/composition/CustomCompositionBuilder.h"
#include "platform/media/DecoderBudget.h"

namespace lumvik {

using namespace platform::media;

namespace {

QPainterPath roundedPath(const QRectF& rect) {
    QPainterPath path;
    path.addRoundedRect(rect, 10, 10);
    return path;
}

}  // namespace

TabTemplateCell::TabTemplateCell(QWidget* parent)
    : QWidget(parent), videoView_(new VideoPlayerView(this)) {
    setObjectName(QStringLiteral("TabTemplateCell"));
    videoView_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The view is a child widget, destroyed only after the members, so it must let go of the player
// before player_ is freed.
TabTemplateCell::~TabTemplateCell() {
    stop();
}

void TabTemplateCell::play(const ProjectPtr& p) {
    project_ = p;
    buildError_.clear();
    // Stays null for a null project or a failed build; the player then gets no item, which clears
    // the previous preview, and is paused.
    PlayerItemPtr item;
    if (p) {
        CustomCompositionBuilder builder;
        if (builder.buildComposition(p, /*silent=*/true, previewLongSide)) {
            item = PlayerItem::itemWithAsset(builder.composition);
            item->videoComposition = builder.videoComposition;
        } else {
            buildError_ = builder.error();
            qInfo().noquote() << "The template's preview could not be built:" << buildError_;
        }
    }
    if (videoView_->player()) {
        videoView_->player()->replaceCurrentItemWithPlayerItem(item);
    } else {
        player_ = std::make_unique<AutoReplayPlayer>();
        // Many previews play at once: they share the application's decoding budget.
        player_->setDecoderBudget(DecoderBudget::shared());
        player_->replaceCurrentItemWithPlayerItem(item);
        videoView_->setVideoGravity(VideoGravity::resizeAspectFill);
        videoView_->setPlayer(player_.get());
    }
    // Runs for new and reused players alike, so the fill gravity set above never outlasts this
    // call.
    videoView_->setVideoGravity(VideoGravity::resizeAspect);
    if (item)
        videoView_->player()->play();
    else
        videoView_->player()->pause();
    update();
}

void TabTemplateCell::stop() {
    if (Player* player = videoView_->player()) player->pause();
    videoView_->setVideoGravity(VideoGravity::resizeAspectFill);
    // Detach first, then free: the other order would leave the view holding a dangling pointer.
    videoView_->setPlayer(nullptr);
    player_.reset();
}

void TabTemplateCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect()), QColor(40, 40, 46));
}

void TabTemplateCell::resizeEvent(QResizeEvent*) {
    videoView_->setGeometry(rect());
    // Clip the movie to the same rounded corners as the ground.
    videoView_->setMask(QRegion(roundedPath(rect()).toFillPolygon().toPolygon()));
}

}  // namespace lumvik
