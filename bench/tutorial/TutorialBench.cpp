// lumvik-tutorial-bench: how long the GUI thread is held when the tutorial tab is first opened,
// which starts the web engine and loads the players' pages. A window of two tabs (an empty one
// and the tutorial screen, as the main window holds it) on the platform QT_QPA_PLATFORM names
// (offscreen unless set), the engine on software rendering as under Xvfb. Prints plain lines:
//
//     lumvik-tutorial-bench [--seconds N]
//
// before-open-stall-ms (the longest turn of the GUI thread with the other tab shown, for 2 s),
// open-stall-ms and open-stall-cpu-ms (the longest turn, and its processor time, from the tab's
// opening until N seconds later, default 20), settled-ms (from the opening until the large
// player leaves its first state: ready, or an error offline) and web-engine-started-before-open
// (1 when a web view existed before the tab was opened).

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/GuiLoop.h"
#include "lumvik/player/tutorial/ContentView.h"
#include "lumvik/player/web/WebEngineSetup.h"

namespace {

void figure(const char* name, double value) {
    std::printf("%s: %.1f\n", name, value);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::max(1, std::atoi(argv[i + 1]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    lumvik::player::prepareWebVideoPlayers({true});
    QApplication app(argc, argv);

    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Home"));
    auto* tutorial = new lumvik::player::ContentView;
    tabs.addTab(tutorial, QStringLiteral("Tutorial"));
    tabs.resize(1180, 820);
    tabs.show();

    lumvik::bench::Loop before;
    before.idle(2000);
    figure("before-open-stall-ms", before.longestMs);
    figure("web-engine-started-before-open",
           tutorial->content().webVideoPlayer()->existingWebView() ? 1 : 0);

    lumvik::bench::Loop open(qint64(seconds) * 1000);
    QElapsedTimer clock;
    clock.start();
    tabs.setCurrentWidget(tutorial);
    const auto* player = tutorial->playerView();
    const double settled = open.until([player] { return !player->state().isIdle(); });
    open.idle(std::max<qint64>(0, qint64(seconds) * 1000 - clock.elapsed()));
    figure("open-stall-ms", open.longestMs);
    figure("open-stall-cpu-ms", open.longestCpuMs);
    figure("settled-ms", settled);
    return 0;
}
