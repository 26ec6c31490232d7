// The main window's sizes: it opens at the layout's default size and cannot be made smaller than
// the layout's least size, where the editor's preview, panels and timeline still fit, unless the
// screen leaves less room: then it fits the room.

#include <gtest/gtest.h>

#include <QScreen>

#include "lumvik/shell/MainWindow.h"
#include "lumvik/store/SharedManager.h"

void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << "x" << size.height();
}

namespace lumvik {
namespace {

TEST(MainWindowSize, TheWindowCannotBeMadeSmallerThanItsLeastSize) {
    for (const DeviceIdiom idiom : {DeviceIdiom::pad, DeviceIdiom::phone}) {
        SCOPED_TRACE(idiom == DeviceIdiom::pad ? "pad" : "phone");
        ShellContext context;
        context.shared = &SharedManager::shared();
        context.idiom = idiom;
        MainWindow window(context);
        const QSize least =
            MainWindow::leastSize(idiom, window.screen()->availableGeometry());
        EXPECT_EQ(window.minimumSize(), least);
        EXPECT_EQ(window.size(),
                  MainWindow::defaultSize(idiom, window.screen()->availableGeometry()));
        EXPECT_TRUE(least.width() <= window.width() && least.height() <= window.height());
        window.resize(200, 200);
        EXPECT_EQ(window.size(), least);
    }
}

TEST(MainWindowSize, TheDefaultSizeFollowsTheRoomTheDesktopLeaves) {
    struct Case {
        DeviceIdiom idiom;
        QRect available;
        QSize expected;
    };
    const Case cases[] = {
        {DeviceIdiom::pad, QRect(), QSize(1180, 820)},
        {DeviceIdiom::pad, QRect(0, 0, 1920, 1050), QSize(1180, 820)},
        // A 1366x768 laptop with a 28 px top bar, and one with its bar at the bottom.
        {DeviceIdiom::pad, QRect(0, 28, 1366, 740), QSize(1180, 692)},
        {DeviceIdiom::pad, QRect(0, 0, 1366, 720), QSize(1180, 672)},
        {DeviceIdiom::pad, QRect(0, 0, 1280, 680), QSize(1180, 632)},
        // Smaller than the least size: what fits with the frame; the screens scroll.
        {DeviceIdiom::pad, QRect(0, 0, 800, 600), QSize(784, 552)},
        // A 1024x640 screen with a 24 px desktop bar.
        {DeviceIdiom::pad, QRect(0, 24, 1024, 616), QSize(1008, 568)},
        {DeviceIdiom::phone, QRect(0, 24, 1024, 616), QSize(390, 568)},
        // Less than any use: the window keeps a usable size.
        {DeviceIdiom::pad, QRect(0, 0, 200, 150), QSize(320, 240)},
        // A 1024x768 screen: the window and its frame fit its width.
        {DeviceIdiom::pad, QRect(0, 0, 1024, 768), QSize(1008, 720)},
        {DeviceIdiom::phone, QRect(0, 28, 1366, 740), QSize(390, 692)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available.height());
        EXPECT_EQ(MainWindow::defaultSize(c.idiom, c.available), c.expected);
    }
    // The least pad size fits a 1366x768 screen with a desktop bar and the window's frame, and
    // a 1024-wide screen with the frame.
    const QSize least = MainWindow::smallestSize(DeviceIdiom::pad) + MainWindow::frameAllowance;
    EXPECT_LE(least.height(), 768 - 48);
    EXPECT_LE(least.width(), 1024);
}

}  // namespace
}  // namespace lumvik
