#pragma once
// Plays a movie or a sound file opened by its path: the picture (movies), a play/pause button, a
// position bar and the time. It does not start by itself. GUI thread.

#include "lumvik/files/widgets/ViewController.h"

class QMediaPlayer;
class QAudioOutput;
class QVideoWidget;
class QSlider;
class QToolButton;
class QLabel;
class QStackedWidget;

namespace lumvik::files {

class MediaViewController : public ViewController {
    Q_OBJECT
  public:
    MediaViewController(const QString& path, bool hasPicture, QWidget* parent = nullptr);

    QMediaPlayer* player() const { return player_; }
    QVideoWidget* videoView() const { return video_; }
    // The movie's frame shown until it first plays (null until it is made).
    QWidget* posterView() const { return poster_; }
    QImage posterImage() const;
    // The view in front: the poster until the movie first plays, then the video view.
    QWidget* shownPicture() const;
    QToolButton* playButton() const { return play_; }
    QSlider* positionBar() const { return position_; }
    void togglePlayback();

  private:
    void updateTime();

    QMediaPlayer* player_;
    QAudioOutput* audio_;
    QVideoWidget* video_ = nullptr;
    QWidget* poster_ = nullptr;
    QStackedWidget* picture_ = nullptr;
    QToolButton* play_;
    QSlider* position_;
    QLabel* time_;
};

}  // namespace lumvik::files
