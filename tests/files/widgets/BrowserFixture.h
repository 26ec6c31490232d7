/*
 * Fills a temporary folder with five entries, puts a folder browser over it and lets tests act on
 * it as a user would. The folder is filled before the browser is made, and a recording delegate
 * and a fake desktop are attached before it is shown. Folders load asynchronously, so a test shows
 * the browser, waits for a screen at a given stack depth, and only then finds rows by name and
 * clicks them.
 */
#pragma once
// A browser over a small folder of typed files, shown offscreen, and helpers that drive it with
// real mouse and keyboard events.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "../FilesFixtures.h"
#include "MediaClips.h"
#include "lumvik/files/ThumbnailGenerator.h"
#include "lumvik/files/widgets/DesktopServices.h"
#include "lumvik/files/widgets/DirectoryViewController.h"
#include "lumvik/files/widgets/FolderBrowserViewController.h"
#include "lumvik/files/widgets/ItemListView.h"

namespace browsertest {

using namespace lumvik::files;

// Counts finishes and keeps one list of URLs per choice, so a test can tell a missing callback
// from a repeated one.
struct RecordingBrowserDelegate : FolderBrowserViewControllerDelegate {
    int finishes = 0;
    std::vector<QList<QUrl>> chosen;
    void didFinish(FolderBrowserViewController*) override { ++finishes; }
    void didChooseURLs(FolderBrowserViewController*, const QList<QUrl>& urls) override {
        chosen.push_back(urls);
    }
};

// Logs each request as a verb and a path, such as "open /x/a.txt", and does nothing else. Clearing
// succeeds makes opening and showing report failure; copying has no result to report.
struct FakeDesktop : DesktopServices {
    QStringList calls;
    bool succeeds = true;
    bool openWithDefaultApplication(const QString& p) override {
        calls << "open " + p;
        return succeeds;
    }
    bool showInFileManager(const QString& p) override {
        calls << "show " + p;
        return succeeds;
    }
    void copyPath(const QString& p) override { calls << "copy " + p; }
};

// Fills dir with a photo, a movie's name, a PDF, a text file and a subfolder, newest last.
inline void fillFolder(const QDir& dir) {
    // Three days back keeps the latest stamp, base plus 4 hours, older than Sub, whose time is not
    // set here.
    const QDateTime base = QDateTime::currentDateTime().addDays(-3);
    filesfixtures::makeImage(dir, "photo.png", 320, 200);
    filesfixtures::makeFile(dir, "clip.mp4",
                            "not yet a movie");  // made real by the tests that play it
    filesfixtures::makePdf(dir, "report.pdf");
    filesfixtures::makeFile(dir, "notes.txt", "hello");
    filesfixtures::makeFolder(dir, "Sub");
    filesfixtures::makeFile(QDir(dir.filePath("Sub")), "inner.txt");
    int i = 0;
    // The index also advances for Sub, which is not stamped, so notes.txt gets base plus 1 hour
    // and photo.png base plus 4. ReadWrite opens without truncating, so the contents survive.
    for (const char* name : {"Sub", "notes.txt", "report.pdf", "clip.mp4", "photo.png"}) {
        QFile f(dir.filePath(name));
        if (QFileInfo(f).isFile() && f.open(QIODevice::ReadWrite))
            f.setFileTime(base.addSecs(3600 * i), QFileDevice::FileModificationTime);
        ++i;
    }
}

// Null while the top screen has no content yet, or when it is not a loading screen at all, such as
// the error screen.
inline DirectoryViewController* topDirectoryScreen(NavigationController* nav) {
    auto* loading = qobject_cast<LoadingViewController*>(nav->topViewController());
    return loading ? qobject_cast<DirectoryViewController*>(loading->contentViewController())
                   : nullptr;
}

// Null after five seconds without a folder screen at exactly this depth, so callers must check.
// The pointer is worked out anew on each poll, so an earlier screen is not returned by mistake.
inline DirectoryViewController* waitForDirectoryScreen(NavigationController* nav, int depth) {
    DirectoryViewController* screen = nullptr;
    QTest::qWaitFor(
        [&] {
            screen = nav->viewControllers().size() == depth ? topDirectoryScreen(nav) : nullptr;
            return screen != nullptr;
        },
        5000);
    return screen;
}

template <class T>
T* waitForContent(NavigationController* nav, int depth) {
    T* found = nullptr;
    QTest::qWaitFor(
        [&] {
            if (nav->viewControllers().size() != depth) return false;
            auto* loading = qobject_cast<LoadingViewController*>(nav->topViewController());
            ViewController* content = loading ? loading->contentViewController() : nullptr;
            // findChild looks only below content, so content itself is tried next.
            found = content ? content->findChild<T*>() : nullptr;
            if (!found) found = qobject_cast<T*>(content);
            return found != nullptr;
        },
        5000);
    return found;
}

// The index among the displayed items, which the helpers also use as the view's row, or -1 when
// the name is filtered out or gone.
inline int rowOf(DirectoryContentViewController* list, const QString& name) {
    const auto& items = list->viewModel()->itemsToDisplay();
    for (size_t i = 0; i < items.size(); ++i)
        if (lastPathComponent(items[i].url) == name) return int(i);
    return -1;
}

inline QStringList rowNames(DirectoryContentViewController* list) {
    QStringList names;
    for (const Item& i : list->viewModel()->itemsToDisplay()) names << lastPathComponent(i.url);
    return names;
}

// The offset is measured from the row's top left corner; a zero offset means the row's centre.
inline void clickRow(DirectoryContentViewController* list, int row, QPoint offset = {}) {
    ItemListView* view = list->listView();
    const QRect r = view->rowRect(row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      offset.isNull() ? r.center() : r.topLeft() + offset);
}

// The assertion leaves only this helper, so the calling test runs on after a missing button.
inline void clickBarButton(NavigationController* nav, const QString& text) {
    QToolButton* b = nav->barButton(text);
    ASSERT_NE(b, nullptr) << text.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

inline void clickToolbar(QToolBar* toolbar, const QString& text) {
    for (QAction* a : toolbar->actions())
        if (a->text() == text) {
            QWidget* w = toolbar->widgetForAction(a);
            ASSERT_NE(w, nullptr);
            QTest::mouseClick(w, Qt::LeftButton);
            return;
        }
    FAIL() << "no toolbar button " << text.toStdString();
}

// Members are destroyed in reverse order, so the browser goes before the delegate and desktop it
// points to, and before the folder it shows is deleted. Keep it declared after them.
class BrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = QDir(tmp.path());
        fillFolder(dir);
        browser = std::make_unique<FolderBrowserViewController>(fileURL(tmp.path(), true),
                                                                std::vector<ProviderPtr>{});
        browser->delegate = &delegate;
        browser->coordinator()->desktopServices = &desktop;
        browser->resize(420, 700);
    }
    NavigationController* show() {
        browser->show();
        return browser->navigationController();
    }
    // Shows the browser and opens the named row of its first list; the screen of type T, or null.
    template <class T>
    T* openFromRoot(const QString& name) {
        nav = show();
        DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
        list = screen ? screen->directoryContentViewController() : nullptr;
        if (!list) return nullptr;
        clickRow(list, rowOf(list, name));
        return waitForContent<T>(nav, 2);
    }

    QTemporaryDir tmp;
    QDir dir;
    RecordingBrowserDelegate delegate;
    FakeDesktop desktop;
    std::unique_ptr<FolderBrowserViewController> browser;
    // Set by openFromRoot and not owned; both stay null in tests that only call show.
    NavigationController* nav = nullptr;
    DirectoryContentViewController* list = nullptr;
};

}  // namespace browsertest
