/*
 * Hosts the player's page in Qt WebEngine and turns what the engine reports into calls on the
 * shared WebVideoPlayerWebView base. The constructor wires profile, page and signals together,
 * applySettingsAndLoadHtml then fills the page, and runScript talks to it. Links leave the page by
 * two paths, ordinary navigations through the page class and new windows through a signal, and
 * both pass through navigationText before the base judges them. The page keeps a reference to the
 * view, so the view must outlive it.
 */
#include "lumvik/player/web/WebEngineWebView.h"

#include <QRegularExpression>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>

#include "lumvik/player/JavaScriptEvent.h"

namespace lumvik::player {

namespace {
// The engine hands navigations of the event scheme to the page only when the profile has a
// handler for it; the navigations are cancelled there, so a request that still comes is refused.
class EventSchemeHandler : public QWebEngineUrlSchemeHandler {
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};
}  // namespace

// QUrl lowercases the host, and an event link carries its name there. The host is compared without
// case against the known names and replaced by the known spelling: if a name is written fooBar, a
// host of foobar becomes fooBar while the query after it stays as it was. Other links, and unknown
// names, come back unchanged.
QString navigationText(const QUrl& url) {
    QString text = url.toString(QUrl::FullyEncoded);
    using Event = WebVideoPlayerJavaScriptEvent;
    if (url.scheme() != Event::scheme()) return text;
    const QString prefix = Event::scheme() + QStringLiteral("://");
    if (!text.startsWith(prefix)) return text;
    // The name ends at the first slash, question mark or hash, or at the end of the text. With a
    // prefix of 8 characters and a question mark at 14, the length is 6.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[/?#]")), prefix.size());
    const qsizetype length = (end < 0 ? text.size() : end) - prefix.size();
    const QString host = text.mid(prefix.size(), length);
    for (Event::Name name : Event::allNames()) {
        const QString written = Event::nameText(name);
        if (written.compare(host, Qt::CaseInsensitive) == 0) {
            text.replace(prefix.size(), length, written);
            break;
        }
    }
    return text;
}

WebVideoPlayerWebEngineView::WebVideoPlayerWebEngineView(WebVideoPlayer& player, QWidget* parent)
    : QWebEngineView(parent), WebVideoPlayerWebView(player), profile_(new QWebEngineProfile(this)) {
    // Read before anything overrides it, so that a later load without a custom agent can return to
    // the engine's own.
    defaultUserAgent_ = profile_->httpUserAgent();
    profile_->installUrlSchemeHandler(WebVideoPlayerJavaScriptEvent::scheme().toLatin1(),
                                      new EventSchemeHandler(profile_));
    auto* page = new WebVideoPlayerPage(profile_, *this, this);
    page->setBackgroundColor(Qt::transparent);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    // Lets scripts ask for windows without a click; such requests then reach the policy through
    // newWindowRequested below.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    // Left to the engine, a scheme it does not know would go to the desktop's opener.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                // A normal exit is not reported, only a crash, a kill or an abnormal end.
                if (status != QWebEnginePage::NormalTerminationStatus)
                    webContentProcessDidTerminate();
            });
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) {
                // The request is only read for its link and never given a page to open in.
                createWindowRequested(navigationText(request.requestedUrl()));
            });
    setPage(page);
    setContextMenuPolicy(Qt::NoContextMenu);
}

WebVideoPlayerWebEngineView::~WebVideoPlayerWebEngineView() {
    // The page goes before the profile it was made with.
    delete page();
}

void WebVideoPlayerWebEngineView::applySettingsAndLoadHtml(const PageSettings& pageSettings,
                                                           const QString& html,
                                                           const std::optional<QUrl>& baseURL) {
    QWebEngineSettings* settings = page()->settings();
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled,
                           pageSettings.elementFullscreenEnabled);
    // Set before the HTML is loaded so that the load already uses it. Falling back to the saved
    // default also clears a custom agent left by an earlier load.
    profile_->setHttpUserAgent(pageSettings.customUserAgent.value_or(defaultUserAgent_));
    // Picture in picture and content insets have no counterpart in this web view.
    page()->setHtml(html, baseURL.value_or(QUrl()));
}

// The answer arrives later, through the engine's callback. The script runs in the main world,
// where it shares globals with the page's own scripts. done is called without a check, so it must
// not be empty.
void WebVideoPlayerWebEngineView::runScript(const JavaScript& script,
                                            std::function<void(ScriptAnswer)> done) {
    page()->runJavaScript(
        wrapForEvaluation(script), QWebEngineScript::MainWorld,
        [done](const QVariant& wrapped) { done(ScriptAnswer::fromWrapped(wrapped)); });
}

void WebVideoPlayerWebEngineView::resizeEvent(QResizeEvent* event) {
    QWebEngineView::resizeEvent(event);
    // Moves and resizes both report the full geometry, in the parent's coordinates.
    frameDidChange(QRectF(geometry()));
}

void WebVideoPlayerWebEngineView::moveEvent(QMoveEvent* event) {
    QWebEngineView::moveEvent(event);
    frameDidChange(QRectF(geometry()));
}

// completion may be empty; otherwise it runs before this returns, without waiting for the page to
// report that it left full screen.
void WebVideoPlayerWebEngineView::closeAllMediaPresentations(std::function<void()> completion) {
    page()->triggerAction(QWebEnginePage::ExitFullScreen);
    if (completion) completion();
}

WebVideoPlayerPage::WebVideoPlayerPage(QWebEngineProfile* profile, WebVideoPlayerWebView& view,
                                       QObject* parent)
    : QWebEnginePage(profile, parent), view_(view) {}

// The navigation type and the main frame flag are ignored, so frames inside the page are judged by
// the same policy as the page itself.
bool WebVideoPlayerPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    return view_.decidePolicyForNavigation(navigationText(url));
}

QWebEnginePage* WebVideoPlayerPage::createWindow(WebWindowType) {
    // No window is ever made; newWindowRequested hands its link to the policy.
    return nullptr;
}

}  // namespace lumvik::player
