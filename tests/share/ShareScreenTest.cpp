// The share screen's widget offscreen: the targets follow the copy, the phone's targets say what
// they could not do here, and a click outside the panel closes the screen.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "FakeDesktopHelper.h"
#include "lumvik/share/widgets/ShareScreen.h"

using namespace lumvik;

namespace {

// Drives the real widget with mouse clicks over a shown owner window, so the path from button
// through controller to desktop is covered too. One test passes in a desktop that records just the
// alerts; the other passes none and lets a fake helper answer the request to open a folder. Each
// loop round builds a new owner and screen, while the movie's folder is shared between rounds.
// Where an answer may come after the click has returned, the test waits for it with the event loop
// running.
struct SilentDesktop : ShareDesktop {
    void showAlert(const QString& message) override { alerts << message; }
    QString chooseSavePath(const QString&) override { return {}; }
    // Reports success within the call, so this target adds no alert.
    void showInFolder(const QString&, std::function<void(bool)> done) override { done(true); }
    void copyToClipboard(const QString&, const QList<QUrl>&) override {}
    QStringList alerts;
};

TEST(ShareScreenWidget, TargetsFollowTheCopyAndAClickOutsideCloses) {
    QTemporaryDir folder;
    const QString movie = folder.filePath("result.mov");
    for (bool withMovie : {true, false}) {
        if (withMovie) {
            // The file is closed when this block ends, which puts the bytes on disk before the
            // screen is built and copies them.
            QFile file(movie);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("movie");
        } else {
            QFile::remove(movie);
        }
        QWidget owner;
        owner.resize(800, 600);
        owner.show();
        auto desktop = std::make_shared<SilentDesktop>();
        auto* screen = new ShareScreen(movie, &owner, desktop, folder.filePath("videos"));
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        // The screen covers the whole owner, so a click near the corner reaches the screen itself.
        EXPECT_EQ(screen->geometry(), owner.rect());
        for (const char* name : {"toAlbum", "saveAs", "showInFolder", "copyFile", "toMore",
                                 "toInsta", "toInstaStory", "toSnapchat"})
            EXPECT_EQ(screen->button(name)->isEnabled(), withMovie) << name;
        if (withMovie) {
            QTest::mouseClick(screen->button("toAlbum"), Qt::LeftButton);
            ASSERT_EQ(desktop->alerts.size(), 1);
            EXPECT_TRUE(desktop->alerts.first().startsWith("Saved\n"));
            // Cleared so that the alerts of the three phone targets sit at indexes 0, 1 and 2.
            desktop->alerts.clear();
            QTest::mouseClick(screen->button("toInsta"), Qt::LeftButton);
            EXPECT_EQ(desktop->alerts, QStringList{"Instagram not found"});
            QTest::mouseClick(screen->button("toInstaStory"), Qt::LeftButton);
            QTest::mouseClick(screen->button("toSnapchat"), Qt::LeftButton);
            // The last two messages need not be there when the clicks return; the wait ends once
            // they bring the count from one to three.
            EXPECT_TRUE(QTest::qWaitFor([&] { return desktop->alerts.size() == 3; }, 2000));
            EXPECT_TRUE(desktop->alerts.value(1).contains("instagram-stories://share"));
            EXPECT_TRUE(desktop->alerts.value(2).contains("not available on this platform"));
        }
        // Taken while the screen is open, because the check after closing needs the path of the
        // file that should be gone.
        const QString copy = screen->controller().sharePath();
        QSignalSpy closed(screen, &ShareScreen::closed);
        // The point (5, 5) lies in the top left corner of the 800 by 600 screen, outside the
        // panel. It has to close the screen in both rounds, with its targets enabled or not.
        QTest::mouseClick(screen, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(closed.count(), 1);
        if (withMovie) {
            EXPECT_FALSE(QFile::exists(copy));
        }
    }
}

// "Show in folder" goes through the desktop's helper; a helper that starts but cannot open the
// folder gets the screen's alert, one that opens it none.
TEST(ShareScreenWidget, ShowInFolderSaysSoWhenTheHelperFails) {
    QTemporaryDir folder;
    const QString movie = folder.filePath("result.mov");
    {
        QFile file(movie);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("movie");
    }
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "a file manager" : "none");
        // 0 plays a helper that opens the folder, 1 one that starts and fails.
        FakeDesktopHelper helper(opens ? 0 : 1);
        QWidget owner;
        owner.resize(800, 600);
        owner.show();
        // With no desktop passed in, the request reaches the helper, and a failure shows up as a
        // real message box.
        auto* screen = new ShareScreen(movie, &owner, nullptr, folder.filePath("videos"));
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        QTest::mouseClick(screen->button("showInFolder"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !helper.asked().isEmpty(); }, 10000));
        // The helper is asked for the movie's folder, not the movie, as an encoded file URL;
        // trimmed() drops white space around the recorded text.
        EXPECT_EQ(helper.asked().trimmed(),
                  QUrl::fromLocalFile(QFileInfo(movie).absolutePath()).toEncoded());
        QMessageBox* alert = nullptr;
        // The condition assigns the box it finds and tests it in one go, so alert is set when the
        // wait ends. The result is not checked here because in the successful round the wait
        // should run out: 300 ms watches for a box that must not come, while 10 seconds is only
        // the limit for one that must.
        QTest::qWaitFor(
            [&] { return alert = owner.findChild<QMessageBox*>(QStringLiteral("shareAlert")); },
            opens ? 300 : 10000);
        ASSERT_EQ(alert != nullptr, !opens);
        if (alert) EXPECT_TRUE(alert->text().contains("No file manager could be opened"));
    }
}

}  // namespace
