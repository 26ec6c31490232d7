// The main window on a 1024x640 screen whose desktop bar takes its top 24 pixels: the window fits
// what is left, its tabs stay in view and answer clicks, and a screen over the tabs that needs
// more height scrolls to its bottom. The offscreen platform is given that screen's work area
// (small-screen.json, named in the test's environment).

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "lumvik/shell/MainWindow.h"
#include "lumvik/shell/Navigator.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {
namespace {

const QRect kWorkArea(0, 24, 1024, 616);

// Whether the whole of widget lies inside the window's client area.
bool wholeInWindow(const QWidget* widget, const QWidget* window) {
    const QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return widget->isVisible() && window->rect().contains(shown);
}

TEST(SmallScreen, TheWindowFitsTheWorkAreaAndItsTabsAnswer) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), kWorkArea)
        << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/app/small-screen.json";
    ShellContext context;
    context.shared = &SharedManager::shared();
    MainWindow window(context);
    EXPECT_EQ(window.size(), QSize(1008, 568));
    EXPECT_LE(window.minimumHeight(), 568);
    EXPECT_TRUE(kWorkArea.contains(QRect(window.pos(), window.size() + MainWindow::frameAllowance)))
        << "at " << window.x() << "," << window.y();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTabBar* bar = window.tabs()->tabBar();
    ASSERT_TRUE(wholeInWindow(bar, &window));
    for (const int tab : {1, 2, 0}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        EXPECT_EQ(window.tabs()->currentIndex(), tab);
    }
    auto* scroller = window.findChild<QScrollArea*>(QStringLiteral("windowScroller"));
    ASSERT_TRUE(scroller);
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());

    // A screen over the tabs keeps the layout's least size: its height scrolls, its width fits.
    auto* screen = new QWidget;
    auto* layout = new QVBoxLayout(screen);
    layout->addStretch();
    auto* bottom = new QPushButton(QStringLiteral("bottom"), screen);
    layout->addWidget(bottom);
    window.navigator()->push(screen);
    QApplication::processEvents();
    EXPECT_EQ(screen->height(), MainWindow::smallestSize(DeviceIdiom::pad).height());
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(wholeInWindow(bottom, &window));
    for (int turn = 0; turn < 20 && !wholeInWindow(bottom, &window); ++turn) {
        const QPoint at = scroller->viewport()->rect().center();
        QWheelEvent wheel(at, scroller->viewport()->mapToGlobal(at), {}, {0, -120},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroller->viewport(), &wheel);
        QApplication::processEvents();
    }
    EXPECT_TRUE(wholeInWindow(bottom, &window)) << "the screen's bottom scrolls into view";

    // Back on the tabs, the tab screen fits again.
    window.navigator()->pop();
    QApplication::processEvents();
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
    EXPECT_TRUE(wholeInWindow(bar, &window));
}

}  // namespace
}  // namespace lumvik
