/*
 * Draws the style panel's title chips and runs its live previews. showStyle() builds a project
 * into a composition, wraps that in a player item and plays it in the cell's own player, while
 * stopPreview() detaches and frees the player. Both cells keep a selected flag that their
 * paintEvent() reads.
 */
#include "lumvik/panels/text/widgets/StyleCells.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/global/Global.h"
#include "lumvik/playback/AutoReplayPlayer.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "platform/media/DecoderBudget.h"

namespace lumvik {

using namespace platform::media;

namespace {

// Used both to measure a chip and to draw its label, so the two agree.
QFont chipFont(bool selected) {
    QFont font = Global::font(
        selected ? QStringLiteral("Zarid Sans Black") : QStringLiteral("Zarid Sans Regular"), 13);
    font.setBold(selected);
    return font;
}

constexpr int kChipMargin = 8;

}  // namespace

StyleCategoryCell::StyleCategoryCell(const QString& title, QWidget* parent)
    : QWidget(parent), label_(new QLabel(title, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kChipMargin, 0, kChipMargin, 0);
    layout->addWidget(label_);
    label_->setAlignment(Qt::AlignCenter);
    setCellSelected(false);
}

// A title 50 pixels wide gives 50 + 16 + 8 = 74.
int StyleCategoryCell::widthFor(const QString& title) {
    // The label's margins, and room for the rounded ends.
    return QFontMetrics(chipFont(true)).horizontalAdvance(title) + 2 * kChipMargin + 8;
}

void StyleCategoryCell::setCellSelected(bool selected) {
    selected_ = selected;
    const QFont font = chipFont(selected);
    label_->setFont(font);
    label_->setStyleSheet(selected ? QStringLiteral("color: black;")
                                   : QStringLiteral("color: white;"));
    update();
}

void StyleCategoryCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is one pixel wide and centred on the box's edge; the half-pixel inset keeps it
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height makes each end a semicircle: a chip 30 high has a box of 29 and a radius of
    // 14.5.
    const double radius = box.height() / 2;
    painter.setPen(selected_ ? Qt::NoPen : QPen(QColor(255, 255, 255, 60), 1));
    painter.setBrush(selected_ ? QColor(61, 188, 183) : QColor(Qt::transparent));
    painter.drawRoundedRect(box, radius, radius);
}

StyleItemCell::StyleItemCell(QWidget* parent)
    : QWidget(parent), videoView_(new VideoPlayerView(this)) {
    auto* layout = new QVBoxLayout(this);
    // This margin leaves a two-pixel border uncovered by the video, where the fill of paintEvent()
    // shows as the frame.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(videoView_);
    // Lets mouse events pass through the video, so that a tap on the preview reaches the cell.
    videoView_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

StyleItemCell::~StyleItemCell() {
    // The view is a child widget and is deleted after this class's members, so it must let go of
    // the player before player_ is destroyed.
    stopPreview();
}

void StyleItemCell::showStyle(const ProjectPtr& style) {
    if (!style) return;
    CustomCompositionBuilder builder;
    // A failed build returns before the player is touched, so a preview that was already running
    // goes on.
    if (!builder.buildComposition(style, true, previewLongSide)) {
        qInfo("StyleItemCell: %s", qPrintable(builder.error()));
        return;
    }
    PlayerItemPtr item = PlayerItem::itemWithAsset(builder.composition);
    item->videoComposition = builder.videoComposition;
    // A new player is made only for the first preview, after stopPreview(), or when the view shows
    // some other player.
    if (!player_ || videoView_->player() != player_.get()) {
        player_ = std::make_unique<AutoReplayPlayer>();
        // Many previews play at once: they share the decoders' worth of work.
        player_->setDecoderBudget(DecoderBudget::shared());
    }
    player_->replaceCurrentItemWithPlayerItem(item);
    videoView_->setPlayer(player_.get());
    videoView_->setVideoGravity(VideoGravity::resizeAspectFill);
    player_->play();
}

void StyleItemCell::stopPreview() {
    if (videoView_->player()) {
        videoView_->player()->pause();
        videoView_->setVideoGravity(VideoGravity::resizeAspectFill);
        // Detached before the reset below, or the view would keep a pointer to a destroyed player.
        videoView_->setPlayer(nullptr);
    }
    // A stopped preview gives its decoders and frames back at once.
    player_.reset();
}

bool StyleItemCell::isPlaying() const {
    // A player that is attached but paused has rate 0 and doesn't count as playing.
    return videoView_->player() && videoView_->player()->rate() != 0;
}

void StyleItemCell::setCellSelected(bool selected) {
    selected_ = selected;
    update();
}

void StyleItemCell::paintEvent(QPaintEvent*) {
    // White when selected, so the selected preview has a white frame.
    QPainter painter(this);
    painter.fillRect(rect(), selected_ ? Qt::white : Qt::black);
}

}  // namespace lumvik
