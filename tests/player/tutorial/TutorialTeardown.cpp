// The tutorial screen torn down as the program does at quit: a main window holding it in a tab,
// shown on that tab until its pages have loaded (offline: the large player reports the missing
// network), closed from the event loop, which then returns; the window is destroyed, then the
// application. Every web view must go down inside the window, none may outlive it, and every step
// must end: CTest's time limit catches a teardown that never does. Exits 0 when all holds.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>
#include <memory>

#include "lumvik/player/tutorial/ContentView.h"
#include "player/web/WebTestSupport.h"

using namespace lumvik::player;
using namespace lumvik::player::testing;

namespace {

// Counts web views taken out of their window, which then become windows of their own.
class UnparentedWebViews : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ParentChange && qobject_cast<QWebEngineView*>(watched) &&
            !static_cast<QWidget*>(watched)->parentWidget())
            ++count;
        return false;
    }
};

int liveWebViews() {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<QWebEngineView*>(widget)) ++count;
    return count;
}

// One window's life; the failure, or null.
const char* showAndDestroyOneWindow() {
    auto window = std::make_unique<QMainWindow>();
    auto* tabs = new QTabWidget;
    window->setCentralWidget(tabs);
    tabs->addTab(new QLabel(QStringLiteral("home")), QStringLiteral("Home"));
    auto* tutorial = new ContentView(localWebViews(), TutorialVideo::all(), tabs);
    tabs->addTab(tutorial, QStringLiteral("Tutorial"));
    window->resize(900, 720);
    window->show();
    tabs->setCurrentWidget(tutorial);
    if (!QTest::qWaitFor([&] { return tutorial->playerView()->state().isError(); }, 20000))
        return "the tutorial's pages did not load";
    if (liveWebViews() != int(TutorialVideo::all().size()) + 1) return "a player has no web view";

    // The close button's path: the window closes from the event loop, which then returns.
    QTimer::singleShot(0, window.get(), &QWidget::close);
    qApp->exec();
    UnparentedWebViews unparented;
    qApp->installEventFilter(&unparented);
    window.reset();
    qApp->removeEventFilter(&unparented);
    if (unparented.count > 0) return "web views were taken out of the window being destroyed";
    if (liveWebViews() > 0) return "web views outlived their window";
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    prepareHeadlessWebEngine();
    Resources resources(QStringLiteral(PLAYER_PAGE));
    {
        QApplication app(argc, argv);
        // Twice: a second screen must build and go as well after the first has gone.
        for (int round = 0; round < 2; ++round)
            if (const char* failure = showAndDestroyOneWindow()) {
                std::fprintf(stderr, "FAILED: %s\n", failure);
                return 1;
            }
    }
    std::fprintf(stderr, "the windows and the application are gone\n");
    return 0;
}
