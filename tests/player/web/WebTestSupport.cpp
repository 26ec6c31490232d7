#include "player/web/WebTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

#include "WaitCeiling.h"
#include "lumvik/player/web/WebEngineSetup.h"
#include "lumvik/player/web/WebEngineWebView.h"

// Under AddressSanitizer the whole web engine shares this process's allocator, and two habits of
// its own would stop a run with nothing of ours at fault: it frees some objects through a pointer
// to a type of another size (new-delete-type-mismatch inside libQt6WebEngineCore), and it keeps
// objects for the life of the process (profile services, its udev monitor, font caches, its GL
// context). The sanitizer's own hook, read only by sanitized builds of the web tests, turns off
// that one check and the leak check in these processes; every other report still stops them.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "new_delete_type_mismatch=0:detect_leaks=0";
}

namespace lumvik::player::testing {

namespace {
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
  public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        const QString host = url.host();
        const bool local = scheme == "data" || scheme == "file" || scheme == "qrc" ||
                           scheme == "about" || scheme == "blob" || host == "127.0.0.1" ||
                           host == "localhost" || host == "::1";
        if (!local) {
            info.block(true);
            blocked << url.toString();
        }
    }
    QStringList blocked;
};

LocalOnlyInterceptor* interceptor() {
    static auto* shared = new LocalOnlyInterceptor;
    return shared;
}
}  // namespace

WebVideoPlayer::WebViewFactory localWebViews() {
    return [](WebVideoPlayer& player) {
        auto view = std::make_unique<WebVideoPlayerWebEngineView>(player);
        view->profile()->setUrlRequestInterceptor(interceptor());
        return view;
    };
}

const QStringList& blockedRequests() {
    return interceptor()->blocked;
}

Resources::Resources(const QString& page) {
    if (!page.isEmpty()) QFile::copy(page, QDir(dir_.path()).filePath("WebVideoPlayer.html"));
    qputenv("LUMVIK_RESOURCES", dir_.path().toUtf8());
}

QVariant run(WebVideoPlayer& player, const QString& script) {
    auto* view = dynamic_cast<WebVideoPlayerWebEngineView*>(player.webView());
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    EXPECT_TRUE(lumvik::test::waitFor([&] { return done; }, 5000)) << script.toStdString();
    return result;
}

QStringList received(WebVideoPlayer& player) {
    return run(player, "received").toStringList();
}

bool waitForState(WebVideoPlayer& player,
                  const std::function<bool(const WebVideoPlayerState&)>& test) {
    return lumvik::test::waitFor([&] { return player.state() && test(*player.state()); }, 10000);
}

bool standInLoaded(WebVideoPlayer& player) {
    return lumvik::test::waitFor(
        [&] { return run(player, "typeof fire").toString() == "function"; }, 10000);
}

void prepareHeadlessWebEngine() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareWebVideoPlayers({true});
}

}  // namespace lumvik::player::testing
