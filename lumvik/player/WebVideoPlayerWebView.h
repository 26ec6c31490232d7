#pragma once
// The display-free side of the web view that shows a player's page: it builds and loads the page
// for its player, reports the page's events and frame changes on one stream, decides navigations,
// and runs scripts with typed answers, holding scripts for the page's player until the player has
// left its idle state. A concrete web view supplies the page loading and script running.
// GUI thread only (evaluate may be called elsewhere; the script then runs on the GUI thread).

#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "lumvik/player/JavaScript.h"
#include "lumvik/player/JavaScriptEvent.h"
#include "lumvik/player/NavigationPolicy.h"
#include "lumvik/player/ResponseConverter.h"
#include "lumvik/player/Subject.h"

namespace lumvik::player {

class WebVideoPlayer;

struct WebVideoPlayerWebViewEvent {
    enum class Kind { receivedJavaScriptEvent, frameChanged, webContentProcessDidTerminate };
    Kind kind;
    std::optional<WebVideoPlayerJavaScriptEvent> javaScriptEvent;
    QRectF frame;
};

class WebVideoPlayerWebView {
  public:
    using Event = WebVideoPlayerWebViewEvent;
    using JavaScript = WebVideoPlayerJavaScript;

    // The settings of the web view that follow the player's configuration.
    struct PageSettings {
        bool allowsPictureInPicture = true;
        bool adjustsContentInsetsAutomatically = true;
        bool elementFullscreenEnabled = false;
        std::optional<QString> customUserAgent;  // none: the web view's own agent
    };

    // What the page answered a script: the raw answer, or an error with the exception's message.
    struct ScriptAnswer {
        QVariant value;
        std::optional<QString> error;
        std::optional<QString> exceptionMessage;

        // Reads the answer of a script made by wrapForEvaluation.
        static ScriptAnswer fromWrapped(const QVariant& wrapped);
    };

    explicit WebVideoPlayerWebView(WebVideoPlayer& player);
    virtual ~WebVideoPlayerWebView();
    WebVideoPlayerWebView(const WebVideoPlayerWebView&) = delete;
    WebVideoPlayerWebView& operator=(const WebVideoPlayerWebView&) = delete;

    WebVideoPlayer* player() const;
    // "https://" and the application identifier in lower case; computed once.
    const std::optional<QUrl>& originURL();
    Stream<Event>& eventSubject() { return events_; }

    // Builds the page from the player's source and configuration and starts loading it; false
    // after a failure, which is reported as a setupFailed state of the player.
    bool load(WebVideoPlayer& player);

    // Runs script; the completion gets the converted answer on the GUI thread, at most once.
    template <typename T>
    void evaluate(const JavaScript& script, JavaScriptEvaluationResponseConverter<T> converter,
                  std::function<void(const EvaluationResult<T>&)> completion) {
        evaluateRaw(script, [script, converter, completion](const ScriptAnswer& answer) {
            if (answer.error) {
                if (completion)
                    completion(WebVideoPlayerAPIError{script.rawValue(), answer.value, answer.error,
                                                      answer.exceptionMessage});
                return;
            }
            const EvaluationResult<T> result = converter.convert(script, answer.value);
            if (completion) completion(result);
        });
    }
    // A script whose answer is ignored.
    void evaluate(const JavaScript& script) {
        evaluate<NoValue>(script, converters::ignoreResponse(), {});
    }

    // Called by the concrete web view for each navigation (link text as written) and window
    // request; true when the navigation may load in place.
    bool decidePolicyForNavigation(const QString& urlText);
    void createWindowRequested(const QString& urlText);
    // Called with the web view's geometry after each resize or layout; equal frames are dropped.
    void frameDidChange(const QRectF& frame);
    void webContentProcessDidTerminate();

    // Asks the web view to end picture in picture and full-screen video; completion when done.
    virtual void closeAllMediaPresentations(std::function<void()> completion);

  protected:
    virtual void applySettingsAndLoadHtml(const PageSettings& settings, const QString& html,
                                          const std::optional<QUrl>& baseURL) = 0;
    virtual void runScript(const JavaScript& script, std::function<void(ScriptAnswer)> done) = 0;

  private:
    void evaluateRaw(const JavaScript& script, std::function<void(const ScriptAnswer&)> done);

    QPointer<WebVideoPlayer> player_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::optional<std::optional<QUrl>> origin_;
    Stream<Event> events_;
    std::optional<QRectF> lastFrame_;
    std::map<quint64, Subscription> waiting_;
    quint64 nextWaitingId_ = 0;
};

}  // namespace lumvik::player
