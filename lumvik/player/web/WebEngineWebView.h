#pragma once
// The player's web view on Qt WebEngine: one off-the-record profile per player (for its own user
// agent), a page that reports the player page's event links, polices navigations and new windows
// and notices the end of the render process, and script evaluation that brings back the page's
// exceptions. GUI thread only.

#include <QWebEnginePage>
#include <QWebEngineView>

#include "lumvik/player/WebVideoPlayerWebView.h"

class QWebEngineProfile;

namespace lumvik::player {

// The navigation's link as the page wrote it: an event link's name gets back the letter case
// that URL parsing folded away.
QString navigationText(const QUrl& url);

class WebVideoPlayerWebEngineView : public QWebEngineView, public WebVideoPlayerWebView {
    Q_OBJECT
  public:
    explicit WebVideoPlayerWebEngineView(WebVideoPlayer& player, QWidget* parent = nullptr);
    ~WebVideoPlayerWebEngineView() override;

    QWebEngineProfile* profile() const { return profile_; }
    void closeAllMediaPresentations(std::function<void()> completion) override;

  protected:
    void applySettingsAndLoadHtml(const PageSettings& settings, const QString& html,
                                  const std::optional<QUrl>& baseURL) override;
    void runScript(const JavaScript& script, std::function<void(ScriptAnswer)> done) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    QWebEngineProfile* profile_;
    QString defaultUserAgent_;
};

// Sends every navigation and window request of the player page to its web view's policy.
class WebVideoPlayerPage : public QWebEnginePage {
    Q_OBJECT
  public:
    WebVideoPlayerPage(QWebEngineProfile* profile, WebVideoPlayerWebView& view, QObject* parent);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

  private:
    WebVideoPlayerWebView& view_;
};

}  // namespace lumvik::player
