/*
 * Builds the trim dialog and wires it up. Clicks and handle moves go to the controller, which
 * drives the preview through an adapter over the looping player and closes the dialog through a
 * callback. The player is created from the event loop after construction, and the range selector
 * gets its movie at the first show. Until the player exists, play, pause and seek requests do
 * nothing.
 */
#include "lumvik/editor/trim/widgets/TrimScreen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "lumvik/editor/trim/TrimController.h"
#include "lumvik/editor/trim/widgets/VideoRangeView.h"
#include "lumvik/playback/AutoReplayPlayer.h"
#include "lumvik/playback/VideoPlayerView.h"

namespace lumvik {

namespace {

using platform::media::Time;

// The looping player as the trim logic drives it.
class LoopingTrimPlayer : public TrimPlayer {
  public:
    explicit LoopingTrimPlayer(AutoReplayPlayer* player) : player_(player) {}
    void play() override {
        if (player_) player_->play();
    }
    void pause() override {
        if (player_) player_->pause();
    }
    // The time scale of 300 matches the grid TrimController rounds to, so 370/300 s becomes 370
    // whole units.
    void seek(double seconds) override {
        if (player_)
            player_->seekToTime(Time::withSeconds(seconds, 300), Time::zero(), Time::zero());
    }

  private:
    // Not an owner: the player is a child of the dialog, and this pointer turns null if it is
    // destroyed first.
    QPointer<AutoReplayPlayer> player_;
};

}  // namespace

TrimScreen::TrimScreen(platform::media::AssetPtr asset, double startTime, double duration,
                       std::function<void(double, double)> chosen, QWidget* parent)
    : QDialog(parent) {
    // The style sheet's #TrimController selector matches this name, so the two must change
    // together.
    setObjectName(QStringLiteral("TrimController"));
    setWindowTitle(tr("Trim"));
    setModal(true);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#TrimController { background: #14141a; }"
        "QPushButton { color: white; background: transparent; border: none; font-size: 22px;"
        "  padding: 4px 10px; }"
        "QPushButton#btnDone { font-size: 15px; font-weight: bold; color: #14141a;"
        "  background: #3dd7be; border-radius: 8px; padding: 6px 16px; }"
        "QPushButton#btnPlay { background: rgba(0,0,0,110); border: 1px solid"
        "  rgba(255,255,255,60); border-radius: 24px; font-size: 18px; }"));
    QPointer<TrimScreen> self(this);
    controller_ = new TrimController(
        asset, startTime, duration, std::move(chosen),
        [self] {
            // Back and done both end here with Accepted, so the result code does not tell them
            // apart; only done calls chosen.
            if (self) self->done(QDialog::Accepted);
        },
        this);

    // Has no parent until addLayout() below takes it over.
    auto* top = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("‹"), this);
    back->setObjectName(QStringLiteral("btnBack"));
    back->setToolTip(tr("Back"));
    auto* done = new QPushButton(tr("Done"), this);
    done->setObjectName(QStringLiteral("btnDone"));
    top->addWidget(back);
    top->addStretch();
    top->addWidget(done);

    videoView_ = new VideoPlayerView(this);
    videoView_->setObjectName(QStringLiteral("videoView"));
    videoView_->setVideoGravity(platform::media::VideoGravity::resizeAspectFill);
    videoView_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* play = new QPushButton(QStringLiteral("▶"), this);
    play->setObjectName(QStringLiteral("btnPlay"));
    play->setToolTip(tr("Play"));
    play->setFixedSize(48, 48);

    rangeView_ = new VideoRangeView(this);
    rangeView_->setObjectName(QStringLiteral("videoRangeView"));
    rangeView_->setFixedHeight(56 + VideoRangeView::labelRow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 16);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addWidget(videoView_, 1);
    layout->addWidget(play, 0, Qt::AlignHCenter);
    layout->addWidget(rangeView_);
    resize(420, 640);

    connect(back, &QPushButton::clicked, controller_, &TrimController::backAction);
    connect(done, &QPushButton::clicked, controller_, &TrimController::doneAction);
    connect(play, &QPushButton::clicked, controller_, &TrimController::playAction);
    connect(rangeView_, &VideoRangeView::videoRangeChanged, controller_,
            &TrimController::videoRangeChanged);
    connect(rangeView_, &VideoRangeView::videoRangeSeek, controller_,
            &TrimController::videoRangeSeek);

    // The preview is made after the screen is set up, paused on its first frame.
    if (asset)
        QTimer::singleShot(0, this, [self, asset] {
            if (!self) return;
            auto item = platform::media::PlayerItem::itemWithURL(asset->path());
            self->player_ = new AutoReplayPlayer(item, self);
            self->videoView_->setPlayer(self->player_);
            self->controller_->setPlayer(std::make_shared<LoopingTrimPlayer>(self->player_));
            // Goes to the movie's first frame, whatever the start of the range is.
            self->player_->seekToTime(Time::zero(), Time::zero(), Time::zero());
        });
}

TrimScreen::~TrimScreen() {
    // Detaches the player while view and player are both alive; as children of the dialog they are
    // deleted only later, by the base class.
    videoView_->setPlayer(nullptr);
}

// Null when no button has that object name.
QPushButton* TrimScreen::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

void TrimScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once; running setup() again would clear the strip and make
    // its frames anew.
    if (rangeSet_) return;
    rangeSet_ = true;
    rangeView_->setup(controller_->asset(), controller_->startTime(), controller_->duration());
}

}  // namespace lumvik
