/*
 * Connects a media player to a small control bar and, for movies, to a stack holding a still frame
 * and the video view. Data flows both ways: player signals update the slider, time and button,
 * while user actions on the slider and button go back to the player. The still frame comes from
 * the thumbnail cache, at once or when its signal arrives. Starting playback brings the video view
 * forward, and nothing here switches back. For sound files the picture members stay null, so code
 * that uses them checks first.
 */
#include "lumvik/files/widgets/MediaViewController.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "lumvik/files/FileSpecifications.h"
#include "lumvik/files/ThumbnailCache.h"
#include "lumvik/files/widgets/Icons.h"

namespace lumvik::files {

namespace {

// A picture fitted into the view on black.
class PosterView : public QWidget {
  public:
    explicit PosterView(QWidget* parent) : QWidget(parent) { setObjectName("posterView"); }
    QImage image;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        // Until a frame has been set the view is plain black.
        if (image.isNull()) return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF fitted =
            (QSizeF(image.size()) / image.devicePixelRatio()).scaled(size(), Qt::KeepAspectRatio);
        p.drawImage(
            QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                   fitted),
            image);
    }
};

// Minutes aren't split into hours, and part seconds are dropped: 125900 ms gives "2:05" and
// 3725000 ms gives "62:05".
QString clock(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

MediaViewController::MediaViewController(const QString& path, bool hasPicture, QWidget* parent)
    : ViewController(parent) {
    setObjectName(hasPicture ? "videoViewer" : "audioViewer");
    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    // The player has no sound unless an audio output is attached.
    player_->setAudioOutput(audio_);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    if (hasPicture) {
        video_ = new QVideoWidget(this);
        video_->setObjectName("videoView");
        video_->setAspectRatioMode(Qt::KeepAspectRatio);
        QPalette pal = video_->palette();
        pal.setColor(QPalette::Window, Qt::black);
        video_->setPalette(pal);
        video_->setAutoFillBackground(true);
        player_->setVideoOutput(video_);
        // Until the movie plays, its frame at one second stands in for the empty video view.
        poster_ = new PosterView(this);
        picture_ = new QStackedWidget(this);
        // The first page added becomes the current one, so the poster is in front from the start.
        picture_->addWidget(poster_);
        picture_->addWidget(video_);
        box->addWidget(picture_, 1);
        // Copied because the lambdas below outlive the constructor's path argument.
        const QString moviePath = path;
        auto showPoster = [this, moviePath] {
            const QImage frame = ThumbnailCache::shared()->thumbnail(
                VideoSpecificationProvider::shared(), moviePath,
                QFileInfo(moviePath).lastModified(), QSizeF(640, 640), devicePixelRatioF());
            // Not made yet: the black view stays until the cache's signal calls this again.
            if (frame.isNull()) return;
            static_cast<PosterView*>(poster_)->image = frame;
            poster_->update();
        };
        // Connected before the first request below, so a frame that gets ready after it isn't
        // missed. The signal serves all users of the shared cache, hence the comparison of paths.
        connect(ThumbnailCache::shared(), &ThumbnailCache::thumbnailReady, this,
                [showPoster, moviePath](const QString& ready) {
                    if (ready == moviePath) showPoster();
                });
        showPoster();
    } else {
        auto* icon = new QLabel(this);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(QPixmap::fromImage(genericDocumentIcon())
                            .scaled(240, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        box->addWidget(icon, 1);
    }

    auto* controls = new QWidget(this);
    controls->setObjectName("playbackBar");
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(12, 6, 12, 6);
    play_ = new QToolButton(controls);
    play_->setObjectName("playButton");
    play_->setText(QStringLiteral("▶"));
    play_->setFixedSize(36, 30);
    position_ = new QSlider(Qt::Horizontal, controls);
    position_->setObjectName("positionBar");
    time_ = new QLabel(QStringLiteral("0:00 / 0:00"), controls);
    row->addWidget(play_);
    row->addWidget(position_, 1);
    row->addWidget(time_);
    box->addWidget(controls);

    connect(play_, &QToolButton::clicked, this, &MediaViewController::togglePlayback);
    connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 d) {
        // The slider counts milliseconds, so its values go to the player without conversion.
        position_->setRange(0, int(d));
        updateTime();
    });
    connect(player_, &QMediaPlayer::positionChanged, this, [this](qint64 p) {
        // During a drag the handle follows the mouse, not the playback. Setting the value from
        // code emits neither sliderMoved nor actionTriggered, so it can't cause a seek.
        if (!position_->isSliderDown()) position_->setValue(int(p));
        updateTime();
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState s) {
                play_->setText(s == QMediaPlayer::PlayingState ? QStringLiteral("❚❚")
                                                               : QStringLiteral("▶"));
                // Once played, the video view keeps the picture, paused or at the end.
                if (s == QMediaPlayer::PlayingState && picture_) picture_->setCurrentWidget(video_);
            });
    // Seeks continuously while the handle is dragged.
    connect(position_, &QSlider::sliderMoved, player_, [this](int v) { player_->setPosition(v); });
    // Covers steps by keyboard or by a click beside the handle. The signal comes before value()
    // changes, so the target is read from sliderPosition(). Drags are left out because sliderMoved
    // already handles them.
    connect(position_, &QSlider::actionTriggered, this, [this](int) {
        if (!position_->isSliderDown()) player_->setPosition(position_->sliderPosition());
    });
    // Set last, so that the signals that follow from loading find their handlers connected.
    player_->setSource(QUrl::fromLocalFile(path));
}

// Paused and stopped both lead to play(); the button's symbol changes through the state signal,
// not here.
void MediaViewController::togglePlayback() {
    if (player_->playbackState() == QMediaPlayer::PlayingState)
        player_->pause();
    else
        player_->play();
}

void MediaViewController::updateTime() {
    time_->setText(clock(player_->position()) + QStringLiteral(" / ") + clock(player_->duration()));
}

}  // namespace lumvik::files

namespace lumvik::files {

// The cast holds because poster_ is only ever given a PosterView, a type known to this file alone.
// Sound files give a null image.
QImage MediaViewController::posterImage() const {
    return poster_ ? static_cast<PosterView*>(poster_)->image : QImage();
}

QWidget* MediaViewController::shownPicture() const {
    return picture_ ? picture_->currentWidget() : nullptr;
}

}  // namespace lumvik::files
