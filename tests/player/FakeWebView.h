#pragma once
// A web view without a page for player tests: it records the pages loaded and the scripts run,
// answers scripts through a function, and lets a test play the page's event links.

#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <functional>

#include "lumvik/player/WebVideoPlayer.h"
#include "player/Printers.h"

namespace lumvik::player::testing {

class FakeWebView : public WebVideoPlayerWebView {
  public:
    using WebVideoPlayerWebView::WebVideoPlayerWebView;

    std::vector<QString> pages;
    std::vector<PageSettings> settings;
    std::vector<QString> scripts;
    // Answers by script text; undefined by default.
    std::function<ScriptAnswer(const QString&)> answer = [](const QString&) {
        return ScriptAnswer{};
    };
    // When set, answers wait in pending until answerPending().
    bool holdAnswers = false;
    std::deque<std::function<void()>> pending;

    void fire(const QString& name, const QString& query = {}) {
        decidePolicyForNavigation(QStringLiteral("webvideoplayer://") + name +
                                  (query.isEmpty() ? QString() : QLatin1Char('?') + query));
    }
    void answerPending() {
        while (!pending.empty()) {
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
    }
    // The scripts that begin with prefix.
    int count(const QString& prefix) const {
        return int(std::count_if(scripts.begin(), scripts.end(),
                                 [&](const QString& s) { return s.startsWith(prefix); }));
    }

  protected:
    void applySettingsAndLoadHtml(const PageSettings& s, const QString& html,
                                  const std::optional<QUrl>&) override {
        pages.push_back(html);
        settings.push_back(s);
    }
    void runScript(const JavaScript& script, std::function<void(ScriptAnswer)> done) override {
        scripts.push_back(script.rawValue());
        const ScriptAnswer a = answer(script.rawValue());
        if (holdAnswers)
            pending.push_back([done, a] { done(a); });
        else
            done(a);
    }
};

// A resources folder holding a page template "OPTIONS=%@" for as long as it lives.
class PageFolder {
  public:
    PageFolder();
    ~PageFolder();
    QString path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// Makes FakeWebViews and keeps a pointer to the last one.
struct FakeFactory {
    FakeWebView* last = nullptr;
    WebVideoPlayer::WebViewFactory make() {
        return [this](WebVideoPlayer& player) {
            auto view = std::make_unique<FakeWebView>(player);
            last = view.get();
            return view;
        };
    }
};

}  // namespace lumvik::player::testing
