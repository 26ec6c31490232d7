// The main window's sizes: it opens at the layout's default size and cannot be made smaller than
// the layout's least size, where the editor's preview, panels and timeline still fit.

#include <gtest/gtest.h>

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
        const QSize least = MainWindow::smallestSize(idiom);
        EXPECT_EQ(window.minimumSize(), least);
        EXPECT_EQ(window.size(), MainWindow::defaultSize(idiom));
        EXPECT_TRUE(least.width() <= window.width() && least.height() <= window.height());
        window.resize(200, 200);
        EXPECT_EQ(window.size(), least);
    }
}

}  // namespace
}  // namespace lumvik
