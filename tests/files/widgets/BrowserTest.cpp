/*
 * Drives the folder browser through listing, search, sorting, edit mode, choosing, deleting,
 * moving between screens and error reports. A typical case waits until the folder's screen is on
 * the stack, clicks or types, and reads the result from the view model, the navigation bar, the
 * delegate's record or the disk. What a click or key does at once is checked straight away, while
 * folder loads, deletions and animations are polled with a timeout. Two cases test the base screen
 * class and the navigation stack alone, without a folder.
 */
#include <QCollator>
#include <QMessageBox>
#include <QScrollBar>

#include "BrowserFixture.h"
#include "lumvik/files/widgets/CollectionViewHeader.h"
#include "lumvik/files/widgets/FileViewController.h"
#include "lumvik/files/widgets/LoadingViewController.h"

using namespace browsertest;

TEST(FolderBrowser, OpensTheDocumentsFolderWithTheDefaultOptions) {
    const QDir documents(localPath(documentDirectoryURL()));
    filesfixtures::makeImage(documents, "imported.png", 64, 64);
    // A dot file must stay out of the list. The comparison below is with the exact list of names,
    // so it also needs the documents folder to hold no other visible entry.
    filesfixtures::makeFile(documents, ".hidden");
    FolderBrowserViewController browser;
    EXPECT_EQ(browser.initialDirectoryURL, documentDirectoryURL());
    EXPECT_TRUE(browser.canRemoveFiles && browser.canRemoveDirectories && browser.canChooseFiles &&
                browser.allowsMultipleSelection);
    EXPECT_FALSE(browser.canChooseDirectories);
    browser.show();
    DirectoryViewController* screen = waitForDirectoryScreen(browser.navigationController(), 1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rowNames(screen->directoryContentViewController()), QStringList({"imported.png"}));
    EXPECT_EQ(browser.navigationController()->barTitle(), documents.dirName());
    EXPECT_NE(browser.navigationController()->barButton("Cancel"), nullptr) << "choosing allowed";
    EXPECT_NE(browser.navigationController()->barButton("Select"), nullptr);
    // The documents folder is not a temporary folder owned by this test, so the picture is taken
    // out again.
    QFile::remove(documents.filePath("imported.png"));
}

TEST_F(BrowserTest, SearchFiltersOnlyTheResultsList) {
    NavigationController* nav = show();
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->searchBar(), Qt::LeftButton);
    // Leading spaces and letter case must not matter: the text still finds report.pdf, the only
    // one of the five names that contains "re".
    QTest::keyClicks(screen->searchBar(), "  RE");
    EXPECT_TRUE(screen->isSearchActive());
    EXPECT_EQ(rowNames(screen->searchResultsController()), QStringList({"report.pdf"}));
    // Five is the four files and Sub; inner.txt lies a level deeper and is not counted.
    EXPECT_EQ(screen->directoryContentViewController()->viewModel()->itemsToDisplay().size(), 5u);
    screen->searchBar()->clear();
    EXPECT_FALSE(screen->isSearchActive());
}

TEST_F(BrowserTest, RightToLeftRowsAreMirrored) {
    // A folder's row: its icon is drawn at the leading edge, its disclosure at the trailing one.
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        browser->setLayoutDirection(direction);
        NavigationController* nav = show();
        DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
        ASSERT_NE(screen, nullptr);
        ItemListView* view = screen->directoryContentViewController()->listView();
        const QRect row = view->rowRect(rowOf(screen->directoryContentViewController(), "Sub"));
        // Gives the row time to be painted before the picture is taken.
        QTest::qWait(100);
        const QImage shown = view->viewport()->grab().toImage();
        // Anything but the row's own fill (white, or grey where the keyboard's highlight is) 40
        // to 68 points from an edge of the row: the icon's place, past the accessory's (15 to
        // 37 points from the other edge).
        const double dpr = shown.devicePixelRatio();
        // Sampled 2 points in from the row's own corner, so a highlighted row is compared with its
        // grey and not with white. Positions are multiplied by dpr because the picture is measured
        // in device pixels.
        const QColor fill =
            shown.pixelColor(int((row.left() + 2) * dpr), int((row.top() + 2) * dpr));
        // Tells whether anything is drawn in a band 28 points wide near one edge. QRect's right()
        // is the last column inside the row, so right() - 67 to right() - 40 mirrors left() + 40
        // to left() + 67.
        auto inked = [&](bool fromLeft) {
            const QRect band = fromLeft ? QRect(row.left() + 40, row.top() + 10, 28, 44)
                                        : QRect(row.right() - 67, row.top() + 10, 28, 44);
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x)
                    if (shown.pixelColor(int(x * dpr), int(y * dpr)) != fill) return true;
            return false;
        };
        // Both edges are checked, so an icon that did not move fails, and so does one drawn on
        // both sides.
        EXPECT_EQ(inked(true), direction == Qt::LeftToRight);
        EXPECT_EQ(inked(false), direction == Qt::RightToLeft);
        // Hiding drops the screens, so the next direction starts from a freshly built list.
        browser->hide();
    }
}

TEST_F(BrowserTest, TheSortHeaderSwitchesBetweenNameAndNewestFirst) {
    NavigationController* nav = show();
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(screen, nullptr);
    DirectoryContentViewController* list = screen->directoryContentViewController();
    // The expected order is worked out from the shown names, because the locale decides how names
    // such as Sub and notes.txt compare. This proves the order of the names, not which names are
    // there.
    QStringList expected = rowNames(list);
    QCollator collator;  // the locale's order
    std::sort(expected.begin(), expected.end(),
              [&](auto& a, auto& b) { return collator.compare(a, b) < 0; });
    EXPECT_EQ(rowNames(list), expected);
    // Segment 1 is the date side of the header. The list is sorted again before the click returns,
    // so nothing is polled.
    QTest::mouseClick(list->header()->segment(1), Qt::LeftButton);
    EXPECT_EQ(list->viewModel()->sortMode(), SortMode::date);
    // The fixture stamps photo.png 4 hours after its base time, clip.mp4 3, report.pdf 2 and
    // notes.txt 1. Sub keeps the time of its creation, which is later than all of these.
    EXPECT_EQ(rowNames(list),
              QStringList({"Sub", "photo.png", "clip.mp4", "report.pdf", "notes.txt"}));
}

TEST_F(BrowserTest, EditModeDeletesTheChosenRowsAndLeavesEditMode) {
    NavigationController* nav = show();
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(screen, nullptr);
    DirectoryContentViewController* list = screen->directoryContentViewController();
    clickBarButton(nav, "Select");
    EXPECT_TRUE(list->viewModel()->isEditing());
    EXPECT_TRUE(list->toolbar()->isVisible());
    EXPECT_FALSE(screen->searchBar()->isEnabled()) << "the search bar is blocked in edit mode";
    EXPECT_NE(nav->barButton("Cancel"), nullptr);

    // Three clicks in all, on, off and on again, leave the row checked for the deletion.
    clickRow(list, rowOf(list, "notes.txt"));
    EXPECT_EQ(list->viewModel()->selectedItems().size(), 1u);
    clickRow(list, rowOf(list, "notes.txt"));
    EXPECT_TRUE(list->viewModel()->selectedItems().empty()) << "a second click clears the check";
    clickRow(list, rowOf(list, "notes.txt"));
    clickToolbar(list->toolbar(), "Delete");
    // The deletion finishes later, so the indicator is up when the click returns and the row's
    // removal has to be waited for.
    EXPECT_NE(list->activityIndicator(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(list, "notes.txt") < 0; }, 5000));
    EXPECT_FALSE(QFile::exists(dir.filePath("notes.txt")));
    // This is not waited for separately: edit mode has to be over by the time the row is gone.
    EXPECT_FALSE(list->viewModel()->isEditing());
    EXPECT_TRUE(screen->searchBar()->isEnabled());
    EXPECT_NE(nav->barButton("Select"), nullptr);
    // Five loaded entries less notes.txt.
    EXPECT_EQ(screen->searchResultsController()->viewModel()->allItems().size(), 4u)
        << "the results list prunes too";
}

TEST_F(BrowserTest, ChoosingTwoFilesClosesTheBrowserWithTheirUrlsInOrder) {
    NavigationController* nav = show();
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(screen, nullptr);
    DirectoryContentViewController* list = screen->directoryContentViewController();
    clickBarButton(nav, "Select");
    // report.pdf is checked before clip.mp4 although it comes after it by name, so the result
    // shows the order of the clicks and not of the rows.
    clickRow(list, rowOf(list, "report.pdf"));
    clickRow(list, rowOf(list, "clip.mp4"));
    clickToolbar(list->toolbar(), "Choose");
    // Exactly one callback, already made when the click returns.
    ASSERT_EQ(delegate.chosen.size(), 1u);
    EXPECT_EQ(delegate.chosen[0], QList<QUrl>({fileURL(dir.filePath("report.pdf"), false),
                                               fileURL(dir.filePath("clip.mp4"), false)}));
    EXPECT_FALSE(browser->isVisible());
    EXPECT_TRUE(nav->viewControllers().isEmpty()) << "the stack goes when the browser hides";
}

TEST_F(BrowserTest, SubfoldersHaveNoFinishButtonAndTheRootOneCloses) {
    NavigationController* nav = show();
    DirectoryViewController* root = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(root, nullptr);
    DirectoryContentViewController* list = root->directoryContentViewController();
    clickRow(list, rowOf(list, "Sub"));
    // Depth 2 is Sub's screen on top of the root's, which stays in the stack for the way back.
    DirectoryViewController* sub = waitForDirectoryScreen(nav, 2);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(nav->barTitle(), "Sub");
    EXPECT_EQ(rowNames(sub->directoryContentViewController()), QStringList({"inner.txt"}));
    EXPECT_EQ(nav->barButton("Cancel"), nullptr);
    clickBarButton(nav, "‹ Back");
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_NE(nav->barButton("Select"), nullptr)
        << "the edit button is still there after going back";
    clickBarButton(nav, "Cancel");
    EXPECT_EQ(delegate.finishes, 1);
    EXPECT_TRUE(delegate.chosen.empty());
    EXPECT_FALSE(browser->isVisible());
}

TEST_F(BrowserTest, AFolderUrlWithoutItsSlashShowsTheErrorScreen) {
    // The folder exists; only the false argument, which leaves off the slash, makes the URL wrong.
    // The error screen is already on top when show returns, so nothing is polled.
    browser->initialDirectoryURL = fileURL(tmp.path(), false);
    browser->canChooseFiles = false;
    NavigationController* nav = show();
    auto* error = qobject_cast<ErrorViewController*>(nav->topViewController());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->errorDescription(), "URL is incorrect.");
    // This screen's button reads Cancel even though choosing files is off.
    clickBarButton(nav, "Cancel");
    EXPECT_EQ(delegate.finishes, 1);
}

TEST_F(BrowserTest, AMissingFolderReportsTheErrorOverAnEmptyScreen) {
    // This URL has its slash, so its form is right and the failure comes from the missing folder.
    // It is reported after show has returned, hence the wait.
    browser->initialDirectoryURL = fileURL(dir.filePath("nowhere"), true);
    NavigationController* nav = show();
    QMessageBox* alert = nullptr;
    // The lambda stores the box in alert while testing for it, so the pointer is set once the wait
    // succeeds. Without a timeout argument qWaitFor gives up after 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (alert = browser->findChild<QMessageBox*>("errorAlert")) != nullptr; }));
    EXPECT_EQ(alert->windowTitle(), "Error");
    EXPECT_EQ(alert->text(), "Passed URL is incorrect or item at specified URL doesn't exist");
    EXPECT_NE(qobject_cast<LoadingViewController*>(nav->topViewController()), nullptr);
    alert->accept();
}

TEST_F(BrowserTest, ChangedOptionsTakeEffectTheNextTimeItShows) {
    NavigationController* nav = show();
    ASSERT_NE(waitForDirectoryScreen(nav, 1), nullptr);
    EXPECT_NE(nav->barButton("Select"), nullptr);
    // The options are changed while the browser is hidden, and showing it builds the stack again
    // from them. The navigation controller itself lives on, so nav stays usable.
    browser->hide();
    browser->canRemoveFiles = browser->canRemoveDirectories = browser->canChooseFiles = false;
    browser->show();
    ASSERT_NE(waitForDirectoryScreen(nav, 1), nullptr);
    EXPECT_EQ(nav->barButton("Select"), nullptr) << "no permission, no edit button";
    // With nothing to choose, the closing button reads Done where the default options give Cancel.
    EXPECT_NE(nav->barButton("Done"), nullptr);
}

TEST_F(BrowserTest, AFailedDeletionNamesWhatStayedAndLeavesEditMode) {
    NavigationController* nav = show();
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(screen, nullptr);
    DirectoryContentViewController* list = screen->directoryContentViewController();
    clickBarButton(nav, "Select");
    // Two rows are checked so that one deletion fails and the other succeeds, which shows that the
    // message and the list treat them separately.
    clickRow(list, rowOf(list, "notes.txt"));
    clickRow(list, rowOf(list, "photo.png"));
    // Something else takes notes.txt away before the deletion reaches it.
    QFile::remove(dir.filePath("notes.txt"));
    clickToolbar(list->toolbar(), "Delete");
    QMessageBox* alert = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (alert = list->findChild<QMessageBox*>("errorAlert")) != nullptr; }));
    EXPECT_EQ(alert->windowTitle(), "Error");
    EXPECT_TRUE(alert->text().contains("“notes.txt”")) << alert->text().toStdString();
    EXPECT_FALSE(alert->text().contains("photo.png"));
    EXPECT_LT(rowOf(list, "photo.png"), 0) << "what was deleted leaves the list";
    // The list follows what this deletion removed and not what the disk holds: notes.txt keeps its
    // row though its file is already gone.
    EXPECT_GE(rowOf(list, "notes.txt"), 0) << "what was not stays";
    EXPECT_FALSE(list->viewModel()->isEditing());
    alert->accept();
}

TEST(ScreenHelpers, OneActivityIndicatorAtATimeThatFadesOut) {
    ViewController screen;
    screen.resize(200, 200);
    screen.show();
    screen.hideActivityIndicator();  // none: nothing happens
    EXPECT_EQ(screen.activityIndicator(), nullptr);
    screen.showActivityIndicator();
    QWidget* first = screen.activityIndicator();
    ASSERT_NE(first, nullptr);
    // A second call must reuse the indicator already shown: the same pointer, and a single child
    // of that name.
    screen.showActivityIndicator();
    EXPECT_EQ(screen.activityIndicator(), first);
    EXPECT_EQ(screen.findChildren<QWidget*>("activityIndicator").size(), 1);
    EXPECT_EQ(first->geometry().center(), screen.rect().center());
    screen.hideActivityIndicator();
    // The indicator is still reported while it fades, so its end is polled for. Only then does the
    // next call show that a new one can appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.activityIndicator() == nullptr; }, 2000));
    screen.showActivityIndicator();
    EXPECT_NE(screen.activityIndicator(), nullptr);
}

TEST(ScreenHelpers, AnEmbeddedScreenFindsTheNavigationItemTheBarShows) {
    NavigationController nav;
    auto* top = new ViewController;
    auto* child = new ViewController;
    top->addChildViewController(child);
    EXPECT_EQ(child->visibleNavigationItem(), nullptr) << "outside a stack";
    nav.pushViewController(top, false);
    // The child is embedded and not pushed itself, so it has to be led to the item of the screen
    // that holds it. Whatever it sets there reaches the bar.
    EXPECT_EQ(child->visibleNavigationItem(), top->navigationItem());
    EXPECT_EQ(top->visibleNavigationItem(), top->navigationItem());
    // The title is set after the push, so the bar must follow later changes to the item.
    top->navigationItem()->setTitle("Shown");
    EXPECT_EQ(nav.barTitle(), "Shown");
}

// The keyboard walks the rows and opens them; Escape goes back one screen, and every way out of
// the browser (Escape on its first screen, the window's close button) ends with didFinish once.
TEST_F(BrowserTest, KeysMoveThroughRowsOpenThemAndEscapeGoesBackOneScreen) {
    NavigationController* nav = show();
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(screen, nullptr);
    ItemListView* view = screen->directoryContentViewController()->listView();
    // A widget has focus only in the active window, and an offscreen window may not become active,
    // so focus is required only when it is.
    EXPECT_TRUE(view->hasFocus() || !browser->isActiveWindow());
    // Home makes row 0 current, so as many Down presses as Sub's row number end on Sub: for row 4
    // they pass rows 1, 2 and 3 and stop at 4. The row is looked up because the locale decides the
    // order.
    QTest::keyClick(view, Qt::Key_Home);
    const int sub = rowOf(screen->directoryContentViewController(), "Sub");
    for (int i = 0; i < sub; ++i) QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(view->currentIndex().row(), sub);
    QTest::keyClick(view, Qt::Key_Return);
    DirectoryViewController* inner = waitForDirectoryScreen(nav, 2);
    ASSERT_NE(inner, nullptr);
    ItemListView* innerView = inner->directoryContentViewController()->listView();
    QTest::keyClick(innerView, Qt::Key_Return);  // the first row, opened by the keyboard too
    // Any content will do here; what matters is that Return pushed a third screen.
    ASSERT_NE(waitForContent<ViewController>(nav, 3), nullptr);

    // One Escape goes to the file's screen and the next to the inner list, and each must take
    // exactly one screen off the stack: 3 to 2, then 2 to 1.
    QTest::keyClick(nav->topViewController(), Qt::Key_Escape);
    EXPECT_EQ(nav->viewControllers().size(), 2);
    QTest::keyClick(innerView, Qt::Key_Escape);
    EXPECT_EQ(nav->viewControllers().size(), 1);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(delegate.finishes, 0);
    // The first screen has nothing to go back to, so here the same key closes the browser.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(delegate.finishes, 1);

    // The same browser is shown again, so finishes counts on from 1 and closing the window must
    // add exactly one.
    show();
    ASSERT_NE(waitForDirectoryScreen(nav, 1), nullptr);
    browser->close();
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(delegate.finishes, 2);
    EXPECT_TRUE(delegate.chosen.empty());
}

// Select during a search acts on the results: they show checkmarks (drawn over 0.2 s) and a click
// checks a row instead of opening it; the folder's own list stays as it was.
TEST_F(BrowserTest, SelectDuringASearchEditsTheResults) {
    NavigationController* nav = show();
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->searchBar(), Qt::LeftButton);
    // The search also matches inside a name: report.pdf is found though it does not begin with p.
    QTest::keyClicks(screen->searchBar(), "p");
    DirectoryContentViewController* results = screen->searchResultsController();
    ASSERT_GE(rowOf(results, "report.pdf"), 0);
    clickBarButton(nav, "Select");
    EXPECT_TRUE(results->viewModel()->isEditing());
    EXPECT_FALSE(screen->directoryContentViewController()->viewModel()->isEditing());
    EXPECT_TRUE(results->toolbar()->isVisible());
    const int row = rowOf(results, "report.pdf");
    clickRow(results, row);
    EXPECT_EQ(nav->viewControllers().size(), 1) << "a click in edit mode does not open";
    ASSERT_EQ(results->viewModel()->selectedItems().size(), 1u);
    // Read right after the click, before the animation can end. The wait that follows allows 1
    // second for a drawing of 0.2 seconds.
    EXPECT_LT(results->listView()->checkProgress(row), 1.0) << "the check is being drawn";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return results->listView()->checkProgress(row) == 1.0; }, 1000));
    EXPECT_EQ(screen->directoryContentViewController()->viewModel()->selectedItems().size(), 0u);
    // The edit button's "Cancel", at the right (the left one closes the browser).
    QToolButton* rightmost = nullptr;
    // Two visible buttons read Cancel now, so looking one up by its text would not tell them
    // apart. Positions are mapped to nav because a button's own x is relative to its parent.
    for (QToolButton* b : nav->findChildren<QToolButton*>())
        if (b->isVisible() && b->text() == "Cancel" &&
            (!rightmost || b->mapTo(nav, QPoint()).x() > rightmost->mapTo(nav, QPoint()).x()))
            rightmost = b;
    ASSERT_NE(rightmost, nullptr);
    QTest::mouseClick(rightmost, Qt::LeftButton);
    EXPECT_FALSE(results->viewModel()->isEditing());
    // Back on the folder's list, the bar's button acts on it again.
    screen->searchBar()->clear();
    // Clearing the search brings the folder's list back, and the same button must now reach that
    // list and not the hidden results.
    clickBarButton(nav, "Select");
    EXPECT_TRUE(screen->directoryContentViewController()->viewModel()->isEditing());
}

// The information screen is a look aside: back from it, by the bar's button or by Escape, the
// search and its results are as they were.
TEST_F(BrowserTest, BackFromTheInformationScreenKeepsTheSearch) {
    NavigationController* nav = show();
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->searchBar(), Qt::LeftButton);
    QTest::keyClicks(screen->searchBar(), "p");
    DirectoryContentViewController* results = screen->searchResultsController();
    const QStringList found = rowNames(results);
    ASSERT_TRUE(found.contains("report.pdf"));
    // The second round starts from what the first one left, so a search lost on the first way back
    // fails here too.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "the back button");
        const int row = rowOf(results, "report.pdf");
        // Only the width and height are needed, since clickRow adds the offset to the row's top
        // left corner. The accessory spans 15 to 37 points from the right edge, and 26 is its
        // middle.
        const QRect rowRect = results->listView()->rowRect(row);
        // The (i) accessory, 15 points in from the row's right edge.
        clickRow(results, row, QPoint(rowRect.width() - 26, rowRect.height() / 2));
        ASSERT_NE(waitForContent<FileViewController>(nav, 2), nullptr);
        if (byKey)
            QTest::keyClick(nav->topViewController(), Qt::Key_Escape);
        else
            clickBarButton(nav, QStringLiteral("\u2039 Back"));
        // Allows for a pop that does not finish at once; the search is compared only when the
        // folder's screen is alone on the stack.
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav->viewControllers().size() == 1; }, 3000));
        EXPECT_EQ(screen->searchBar()->text(), "p");
        EXPECT_TRUE(screen->isSearchActive());
        EXPECT_EQ(rowNames(results), found);
    }
}

// The rows take the list's width: a vertical scroll bar never brings a horizontal one.
TEST_F(BrowserTest, AListTallerThanTheWindowScrollsOnlyUpAndDown) {
    // Made before the browser is shown, so the first load finds them. With the five others that
    // makes 35 rows, and a window 700 points high would leave only 20 for each.
    for (int i = 0; i < 30; ++i) filesfixtures::makeFile(dir, QString("extra-%1.txt").arg(i));
    NavigationController* nav = show();
    DirectoryViewController* screen = waitForDirectoryScreen(nav, 1);
    ASSERT_NE(screen, nullptr);
    ItemListView* view = screen->directoryContentViewController()->listView();
    // Lets the layout settle, since scroll bars and their ranges follow from it.
    QTest::qWait(50);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    // A range of 0 shows that the rows are no wider than the viewport, and not just that the bar
    // is hidden.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}
