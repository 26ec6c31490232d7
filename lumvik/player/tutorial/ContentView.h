#pragma once
// The tutorial screen: the how-to video in a large player, ready to play, and below it one row
// per tutorial video, newest year first, each showing its video in a small player of its own;
// clicking a row loads its video into the large player. While the large player is not ready a
// busy indicator covers it; when it fails (as without a network) a message says why and offers to
// try again, which also happens by itself when the network comes back. Until its video is ready a
// row shows its title.
// GUI thread only; the program must have called prepareWebVideoPlayers() before its QApplication.

#include <QAbstractButton>
#include <QWidget>
#include <vector>

#include "lumvik/player/TutorialContent.h"
#include "lumvik/player/web/WebVideoPlayerView.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace lumvik::player {

class ContentView : public QWidget {
    Q_OBJECT
  public:
    explicit ContentView(QWidget* parent = nullptr);
    // Players get their web views from makeWebView; the rows are videos.
    ContentView(WebVideoPlayer::WebViewFactory makeWebView, std::vector<TutorialVideo> videos,
                QWidget* parent = nullptr);

    TutorialContent& content() { return content_; }
    WebVideoPlayerView* playerView() const { return playerView_; }
    const std::vector<QAbstractButton*>& rows() const { return rows_; }
    QString title() const;

    // A row's action and its label.
    void selectVideo(const TutorialVideo& video);
    QWidget* videoRow(const TutorialVideo& video);
    // Loads the players' page again: the error message's button, and the network coming back.
    void retry();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyColours();
    void watchNetwork();

    TutorialContent content_;
    QLabel* titleLabel_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    WebVideoPlayerView* playerView_ = nullptr;
    std::vector<QAbstractButton*> rows_;
};

// A row of the list: a button whose whole face is its label.
class TutorialRowButton : public QAbstractButton {
    Q_OBJECT
  public:
    TutorialRowButton(QWidget* label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* label_;
};

}  // namespace lumvik::player
