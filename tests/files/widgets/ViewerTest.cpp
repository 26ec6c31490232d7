/*
 * Drives the browser's viewer screens as a user would: a test clicks a file's row in a scratch
 * folder, waits for the screen that gets pushed, then checks its widgets and the bar title. The
 * fixture's nav and list carry the state from step to step, so a screen has to be opened before
 * either is used. Screens fill in after the click, so results that come late are polled with a
 * time limit. Two tests build a viewer without the browser, one of them in a child process,
 * because it limits the address space of the whole process and then exits.
 */
#include <QLabel>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QSlider>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWheelEvent>

#include "AddressSpaceLimit.h"
#include "BrowserFixture.h"
#include "lumvik/files/widgets/ActionsViewController.h"
#include "lumvik/files/widgets/ElidedLabel.h"
#include "lumvik/files/widgets/FileViewController.h"
#include "lumvik/files/widgets/ImageViewController.h"
#include "lumvik/files/widgets/MediaViewController.h"
#include "lumvik/files/widgets/UknownFileTypeViewController.h"
#include "lumvik/files/widgets/WebViewController.h"

using namespace browsertest;

namespace {

// Waits for the first screen on the stack and hands back its list. Null means the screen never
// appeared, so callers assert on the result before they use it.
DirectoryContentViewController* rootList(NavigationController* nav) {
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    return screen ? screen->directoryContentViewController() : nullptr;
}

// A wheel turn with Ctrl held, which the image viewer takes as zoom. One notch is 120, so a delta
// of 240 is two notches. sendEvent delivers before it returns, so the new scale can be read
// straight afterwards.
void ctrlWheel(QWidget* target, int delta) {
    QWheelEvent wheel(QPointF(50, 50), target->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &wheel);
}

}  // namespace

TEST_F(BrowserTest, AnImageOpensFittedAndZoomsBetweenHalfAndDouble) {
    auto* viewer = openFromRoot<ImageViewController>("photo.png");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(nav->barTitle(), "photo.png");
    EXPECT_EQ(viewer->image().size(), QSize(320, 200));
    // The view is fitted to the viewport, not to the picture's own 320 by 200. maximumViewportSize
    // leaves scroll bars out of account, so the same measure still holds once zooming brings them
    // up.
    EXPECT_EQ(viewer->imageView()->size(), viewer->scrollView()->maximumViewportSize());
    // More turns than the range needs: the exact 2.0 below shows that the scale stops at its limit
    // instead of growing on.
    for (int i = 0; i < 10; ++i) ctrlWheel(viewer->scrollView()->viewport(), 240);
    EXPECT_EQ(viewer->zoomScale(), 2.0);
    EXPECT_EQ(viewer->imageView()->width(),
              viewer->scrollView()->maximumViewportSize().width() * 2);
    // Twice as many turns back, since they have to cross the whole range from 2.0 down to 0.5 and
    // still push against the lower limit.
    for (int i = 0; i < 20; ++i) ctrlWheel(viewer->scrollView()->viewport(), -240);
    EXPECT_EQ(viewer->zoomScale(), 0.5);
    // Half size stays centred in the view.
    const QRect shown = viewer->imageView()->geometry();
    const QSize view = viewer->scrollView()->viewport()->size();
    // One pixel of tolerance covers the integer halving: a view 401 wide around a picture 200 wide
    // leaves 201, which halves to 100 and not 100.5.
    EXPECT_NEAR(shown.left(), (view.width() - shown.width()) / 2, 1);
    EXPECT_NEAR(shown.top(), (view.height() - shown.height()) / 2, 1);
}

TEST_F(BrowserTest, AMovieOpensInAPlayerThatWaitsForPlay) {
    // Whatever the folder holds under this name is replaced before the browser opens it, because
    // the checks below need a movie with real frames that differ.
    QFile::remove(dir.filePath("clip.mp4"));
    ASSERT_TRUE(mediaclips::makeCounterClip(dir.filePath("clip.mp4")));
    auto* viewer = openFromRoot<MediaViewController>("clip.mp4");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->player()->source(), QUrl::fromLocalFile(dir.filePath("clip.mp4")));
    EXPECT_NE(viewer->videoView(), nullptr);
    EXPECT_EQ(viewer->player()->playbackState(), QMediaPlayer::StoppedState);
    EXPECT_TRUE(viewer->playButton()->isVisible());
    EXPECT_TRUE(viewer->positionBar()->isVisible());
    EXPECT_EQ(nav->barTitle(), "clip.mp4");
    // The poster is fetched after the screen is up, so it is polled for. Until playback starts it
    // is the picture in front.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer->posterImage().isNull(); }, 5000))
        << "the movie's frame shows before it plays";
    EXPECT_EQ(viewer->shownPicture(), viewer->posterView());

    // Playing, the picture in front is the video's, and it moves.
    QList<QImage> frames;
    // Connected before the click so that the earliest frames are counted too. A sink can also
    // report an invalid frame, which has no image and is skipped.
    QObject::connect(viewer->videoView()->videoSink(), &QVideoSink::videoFrameChanged, viewer,
                     [&](const QVideoFrame& frame) {
                         if (frame.isValid()) frames << frame.toImage();
                     });
    viewer->playButton()->click();
    // Two frames that differ prove the picture moves; a count alone would also pass for a still
    // one. The size is tested first because first() and last() need a list that is not empty.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return frames.size() >= 2 && frames.first() != frames.last(); }, 10000))
        << frames.size() << " frames";
    EXPECT_EQ(viewer->shownPicture(), viewer->videoView());
    EXPECT_TRUE(viewer->videoView()->isVisible());
    viewer->playButton()->click();
}

TEST_F(BrowserTest, APdfOpensInTheWebViewByItsPath) {
    auto* viewer = openFromRoot<WebViewController>("report.pdf");
    ASSERT_NE(viewer, nullptr);
    // Compares the address the viewer was given, not what the page draws, so the test need not
    // wait for the PDF to load.
    EXPECT_EQ(viewer->url(), fileURL(dir.filePath("report.pdf"), false));
    EXPECT_EQ(nav->barTitle(), "report.pdf");
}

TEST_F(BrowserTest, AnUnknownFileOffersDesktopActionsAndItsTrashReturnsAndDeletes) {
    auto* viewer = openFromRoot<UknownFileTypeViewController>("notes.txt");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->nameLabel()->text(), "notes.txt");
    // The screen on the stack is a loading controller, and the toolbar belongs to the actions
    // controller it holds as content, so both layers have to be unwrapped.
    auto* actions = qobject_cast<ActionsViewController*>(
        qobject_cast<LoadingViewController*>(nav->topViewController())->contentViewController());
    ASSERT_NE(actions, nullptr);
    const QString path = dir.filePath("notes.txt");
    clickToolbar(actions->toolbar(), "Open");
    clickToolbar(actions->toolbar(), "Show in Folder");
    clickToolbar(actions->toolbar(), "Copy Path");
    // The fixture's desktop records each request as a word and a path, so this one comparison
    // checks the actions, their order and the full path.
    EXPECT_EQ(desktop.calls, QStringList({"open " + path, "show " + path, "copy " + path}));
    // From here on the desktop reports failure, which turns the same Open click into an alert
    // naming the file.
    desktop.succeeds = false;
    clickToolbar(actions->toolbar(), "Open");
    QMessageBox* alert = browser->findChild<QMessageBox*>("errorAlert");
    ASSERT_NE(alert, nullptr) << "a file nothing can open says so";
    EXPECT_TRUE(alert->text().contains("notes.txt"));
    alert->accept();

    clickToolbar(actions->toolbar(), "Delete");
    // Checked with no wait: the screen is popped within the click itself, while the deletion may
    // finish later and is polled for on the next line.
    EXPECT_EQ(nav->viewControllers().size(), 1) << "back to the folder first";
    // rowOf gives a negative number for a name that is not listed, so this waits until the
    // folder's list has dropped the row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(list, "notes.txt") < 0; }, 5000));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(BrowserTest, TheDetailAccessoryShowsTheInformationScreen) {
    nav = show();
    list = rootList(nav);
    ASSERT_NE(list, nullptr);
    const int row = rowOf(list, "report.pdf");
    // Clicks are placed relative to the row: 26 in from the right edge is 11 past the accessory's
    // own inset of 15. In a row 420 wide that is x = 394.
    const QRect rowRect = list->listView()->rowRect(row);
    // The accessory sits 15 points in from the right edge.
    clickRow(list, row, QPoint(rowRect.width() - 26, rowRect.height() / 2));
    auto* info = waitForContent<FileViewController>(nav, 2);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(nav->barTitle(), "report.pdf");
    // Created is optional because not every file system keeps a birth time; the order of the rest
    // is fixed.
    QStringList names;
    for (QLabel* l : info->attributeNameLabels()) names << l->text();
    EXPECT_TRUE(names == QStringList({"Size", "Created", "Modified"}) ||
                names == QStringList({"Size", "Modified"}))
        << names.join(",").toStdString();
    // alignment() mixes horizontal and vertical flags, so the mask keeps the horizontal part for
    // the comparison.
    EXPECT_EQ(info->attributeNameLabels()[0]->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(info->attributeValueLabels()[0]->text(),
              byteCountText(QFileInfo(dir.filePath("report.pdf")).size()));
    // The first page arrives from the thumbnail cache: a white page framed in grey.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Samples the left edge at half height, where the grey frame runs: (0, 50) in a
            // picture 100 high. The null test comes first, since there is no pixel to read before
            // the thumbnail arrives.
            const QImage shown = info->imageView()->pixmap().toImage();
            return !shown.isNull() && QColor(shown.pixel(0, shown.height() / 2)) == separatorGray();
        },
        5000));

    // A folder's disclosure accessory opens nothing but the folder.
    clickBarButton(nav, "‹ Back");
    // The root list stayed on the stack beneath the information screen, so the pointer still
    // holds. Only the width and height of the earlier rectangle are used, which is why it serves
    // for this row too.
    const int sub = rowOf(list, "Sub");
    clickRow(list, sub, QPoint(rowRect.width() - 26, rowRect.height() / 2));
    ASSERT_NE(waitForDirectoryScreen(nav, 2), nullptr);
}

// Opening a search result in its viewer ends the search, which rebuilds the results list the
// clicked row's item came from: what opens must still be that item. Its information screen keeps
// the search.
TEST_F(BrowserTest, ASearchResultOpensAfterTheSearchEnds) {
    using Wait = QObject* (*)(NavigationController*);
    const struct {
        const char* name;
        bool onAccessory;
        bool searchKept;  // the information screen is a look aside
        // Waits for the screen this case expects as second on the stack. The lambdas capture
        // nothing, so they convert to plain function pointers although each waits for its own
        // screen type.
        Wait opened;
    } cases[] = {
        {"information", true, true,
         [](NavigationController* n) -> QObject* { return waitForContent<FileViewController>(n, 2); }},
        {"viewer", false, false,
         [](NavigationController* n) -> QObject* { return waitForContent<ImageViewController>(n, 2); }},
    };
    nav = show();
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(screen, nullptr);
    // The cases share one root screen, so each has to put it back as it found it: one screen on
    // the stack and an empty search bar.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(screen->searchBar(), Qt::LeftButton);
        QTest::keyClicks(screen->searchBar(), "photo");
        DirectoryContentViewController* results = screen->searchResultsController();
        ASSERT_EQ(rowNames(results), QStringList({"photo.png"}));
        const QRect rowRect = results->listView()->rowRect(0);
        clickRow(results, 0,
                 c.onAccessory ? QPoint(rowRect.width() - 26, rowRect.height() / 2) : QPoint());
        ASSERT_NE(c.opened(nav), nullptr);
        EXPECT_EQ(nav->barTitle(), "photo.png");
        EXPECT_EQ(screen->isSearchActive(), c.searchKept);
        clickBarButton(nav, "‹ Back");
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav->viewControllers().size() == 1; }, 5000));
        // The information case leaves the search running with its text. Without this the next case
        // would type on to "photophoto" and find nothing.
        screen->searchBar()->clear();
    }
}

TEST(FileScreens, LongNamesStayOnOneLineCutAtTheirEnd) {
    const QString name = QString("a very long file name that cannot fit on one line at all.bin");
    UknownFileTypeViewController screen(name);
    screen.resize(320, 480);
    screen.show();
    // U+2026 is the ellipsis. Having it last, with the start of the name intact, shows the cut is
    // made at the end and not in the middle.
    EXPECT_TRUE(screen.nameLabel()->shownText().endsWith(QChar(0x2026)));
    EXPECT_TRUE(screen.nameLabel()->shownText().startsWith("a very"));
    // Exactly one line of the font: a name that wrapped would make the label at least twice as
    // high.
    EXPECT_EQ(screen.nameLabel()->height(), screen.nameLabel()->fontMetrics().height());
}

TEST_F(BrowserTest, ALongNameInTheBarIsCutAndTheWindowKeepsItsWidth) {
    const QString name = QStringLiteral(
        "summer evenings, slow and warm, by the lake at the end of "
        "the long road home, take two.txt");
    filesfixtures::makeFile(dir, name, "words");
    auto* viewer = openFromRoot<UknownFileTypeViewController>(name);
    ASSERT_NE(viewer, nullptr);
    // Lets the event loop run so that layout work put off until later is done before the width is
    // measured.
    QTest::qWait(50);
    EXPECT_EQ(browser->width(), 420);
    EXPECT_EQ(nav->barTitle(), name);
    // barTitle above still gives the whole name, so the cut is looked for in the label that draws
    // it.
    auto* title = nav->findChild<ElidedLabel*>("navigationTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->shownText().contains(QChar(0x2026)));
    auto* actions = qobject_cast<ActionsViewController*>(
        qobject_cast<LoadingViewController*>(nav->topViewController())->contentViewController());
    ASSERT_NE(actions, nullptr);
    for (QAction* action : actions->toolbar()->actions()) {
        QWidget* button = actions->toolbar()->widgetForAction(action);
        // An action may have no widget of its own or may be hidden; neither takes up room in the
        // window.
        if (!button || !button->isVisible()) continue;
        // Moves the button into window coordinates before comparing. In a window 420 wide, a
        // button 30 wide at x = 400 would end at 429 and fail.
        const QRect inWindow(button->mapTo(browser.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(browser->rect().contains(inWindow)) << action->text().toStdString();
    }
    nav->popViewController(false);
    QTest::qWait(50);
    EXPECT_EQ(browser->width(), 420);
}

TEST_F(BrowserTest, AFileThatVanishedAfterListingReportsItOverAnEmptyScreen) {
    nav = show();
    list = rootList(nav);
    ASSERT_NE(list, nullptr);
    // Removed after the list was read and before the click, so the row is still there to open.
    QFile::remove(dir.filePath("photo.png"));
    clickRow(list, rowOf(list, "photo.png"));
    QMessageBox* alert = nullptr;
    // The predicate also stores what it finds, so alert is set once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (alert = browser->findChild<QMessageBox*>("errorAlert")) != nullptr; }));
    EXPECT_TRUE(alert->text().contains("no such file")) << alert->text().toStdString();
    auto* loading = qobject_cast<LoadingViewController*>(nav->topViewController());
    ASSERT_NE(loading, nullptr);
    // The loading screen stays on the stack with nothing in it, and the bar has no title to show.
    EXPECT_EQ(loading->contentViewController(), nullptr);
    EXPECT_EQ(nav->barTitle(), "");
    alert->accept();
}

namespace {

// In a child process: a PDF opened where the address space is limited below what the web engine
// reserves (as under `ulimit -v 3000000`). Exits with 0 when the viewer says so in its place and
// made no web view, whose engine would end the process.
void openAPdfWithTooLittleAddressSpace() {
    // The limit of 1 GiB is set before the viewer exists, as it must already hold when the viewer
    // decides about the engine. Exit code 3 tells a limit that could not be set from a viewer that
    // misbehaved, which gives 1.
    if (!lumvik::testing::limitAddressSpace(rlim_t(1) << 30)) std::_Exit(3);
    WebViewController viewer(QUrl::fromLocalFile(QStringLiteral("/nonexistent/report.pdf")));
    viewer.resize(400, 300);
    viewer.show();
    const auto* label = viewer.findChild<QLabel*>(QStringLiteral("webViewUnavailable"));
    // _Exit ends the child without running destructors or exit handlers. The conditions are tested
    // left to right, so the label is asked about its state only if it was found.
    std::_Exit(!viewer.webView() && label && label->isVisible() &&
                       label->text().contains("ulimit -v")
                   ? 0
                   : 1);
}

}  // namespace

TEST(WebViewerDeathTest, WhereTheWebEngineCannotStartTheViewerSaysSo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit would leave";
#endif
    // In this style the child starts the test program anew and runs only this test, instead of
    // carrying on from a fork of a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(openAPdfWithTooLittleAddressSpace(), ::testing::ExitedWithCode(0), "");
}
