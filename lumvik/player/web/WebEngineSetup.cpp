#include "lumvik/player/web/WebEngineSetup.h"

#include <unistd.h>

#include <QApplication>
#include <QQuickWindow>
#include <QWebEngineUrlScheme>

#include "lumvik/overlays/LinkAlert.h"
#include "lumvik/player/JavaScriptEvent.h"
#include "lumvik/player/WebVideoPlayer.h"
#include "lumvik/player/web/WebEngineWebView.h"
#include "platform/foundation/WebEngineRoom.h"

namespace lumvik::player {

namespace {
void appendChromiumFlags(const QByteArray& flags) {
    QByteArray current = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const QByteArray& flag : flags.split(' '))
        if (!current.contains(flag)) current += (current.isEmpty() ? "" : " ") + flag;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", current);
}
}  // namespace

void drawWebViewsInSoftware() {
    appendChromiumFlags("--disable-gpu --disable-gpu-compositing");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void prepareWebVideoPlayers(const WebEngineSetupOptions& options) {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;

    // The engine refuses to start its sandbox for the root user.
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        appendChromiumFlags("--no-sandbox");
    }
    if (options.softwareRendering) appendChromiumFlags("--disable-gpu --disable-gpu-compositing");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    // A path-syntax scheme keeps the event's name as the page wrote it on the engine's side.
    QWebEngineUrlScheme scheme(WebVideoPlayerJavaScriptEvent::scheme().toLatin1());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);

    // The engine starts with the first web view made: where it cannot, players have none.
    WebVideoPlayer::setDefaultWebViewFactory(
        [](WebVideoPlayer& player) -> std::unique_ptr<WebVideoPlayerWebView> {
            if (!platform::foundation::webEngineCanStart()) return nullptr;
            return std::make_unique<WebVideoPlayerWebEngineView>(player);
        });
    // Over the window the link was clicked in, which says so when no browser opens.
    setExternalURLOpener([](const QUrl& url) { openInBrowser(url, QApplication::activeWindow()); });
}

}  // namespace lumvik::player
