/*
 * Exercises the picker view embedded in a panel, with real image files on disk and simulated
 * clicks, wheel turns and pointer moves. The base fixture builds library, panel and picker and
 * records picks in the editor's list; derived fixtures change the library, configuration or
 * direction first and then call the base setup. Tests wait for albums and thumbnails to arrive,
 * act, and compare cell positions, names and pixels. Those that change files ask the library for a
 * rescan and check that the cell or album row under the pointer keeps its place. The last tests
 * check the album popup and the row titles without the fixture.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QGlyphRun>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "Animations.h"
#include "FakePickerScreen.h"
#include "PhotoFixtures.h"
#include "lumvik/picker/widgets/PickerGridView.h"
#include "lumvik/picker/widgets/VXAlbumPopView.h"
#include "lumvik/picker/widgets/VXAssetPreviewViewController.h"
#include "lumvik/picker/widgets/VXPhotosPickerView.h"

using namespace lumvik;
using namespace platform::photos;

namespace {

// Stands for the editor: it embeds the picker in its panel area and imports each pick.
struct Editor : VXPhotosPickerViewDelegate {
    std::vector<QString> picked;
    void didSelectAsset(const VXPHAsset& asset) override {
        picked.push_back(asset.phAsset->originalFilename());
    }
};

// Shows a picker in a panel of 375 by 560. SetUp reads own, configure and the panel's layout
// direction, so a derived fixture has to set these before it calls this SetUp.
class PickerViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A library made by a derived fixture wins over the shared one, which tests must leave
        // unchanged because others read it too.
        fixture = own ? own.get() : photofixtures::sharedFixtureLibrary();
        ASSERT_TRUE(fixture);
        library = std::make_unique<PhotoLibrary>(fixture->roots());
        panel.resize(375, 560);
        auto* layout = new QVBoxLayout(&panel);
        layout->setContentsMargins(0, 0, 0, 0);
        PickerServices services;
        services.library = library.get();
        services.camera = &camera;
        picker = new VXPhotosPickerView(configure, &panel, services);
        // The delegate is set before loading starts, so it is in place for whatever loading
        // brings.
        picker->setDelegate(&editor);
        picker->startLoading();
        layout->addWidget(picker);
        panel.show();
        // Clicks, visible regions and screen grabs need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    // The picker lives until the panel is destroyed, after this. Taking the delegate away first
    // keeps a late event from being recorded as a pick.
    void TearDown() override { picker->setDelegate(nullptr); }

    // True once the list has at least three rows, false after ten seconds. A library with few
    // albums needs a wait for its exact count instead, as three rows may not be all of them.
    bool albumsLoaded() {
        return lumvik::test::waitFor(
            [&] { return picker->albumPopView().tableView()->count() > 2; }, 10000);
    }
    // Goes through the album shown now, so a name in another album gives -1, and a row found
    // earlier is out of date once the album or library changes.
    int rowOf(const QString& name) {
        for (int row = 0; row < picker->collectionView().model()->rowCount(); ++row) {
            const auto cell = picker->controller().cell(picker->controller().pathForRow(row));
            if (cell.asset && cell.asset->originalFilename() == name) return row;
        }
        return -1;
    }
    // Clicks the middle of the cell. Nothing is scrolled first, so the row has to be in view for
    // the click to reach it.
    void click(int row) {
        PickerGridView& grid = picker->collectionView();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(row, 0)).center());
    }
    PickerGridView& grid() { return picker->collectionView(); }
    // True when each cell in view has its image. An empty grid counts as not shown, since all_of
    // alone would accept it. A timeout of 0 suits callers that poll by themselves.
    bool thumbnailsShown(int timeout = 5000) {
        return lumvik::test::waitFor(
            [&] {
                const auto rows = picker->collectionView().visibleRows();
                return !rows.empty() && std::all_of(rows.begin(), rows.end(), [&](int row) {
                    return !picker->controller()
                                .cell(picker->controller().pathForRow(row))
                                .image.isNull();
                });
            },
            timeout);
    }

    VXPhotosPickerConfigure configure = VXPhotosPickerView::editorConfiguration();
    std::unique_ptr<photofixtures::FixtureLibrary> own;  // a library the test changes
    // Points at own or at the shared library and owns neither.
    const photofixtures::FixtureLibrary* fixture = nullptr;
    std::unique_ptr<PhotoLibrary> library;
    pickerfakes::FakeCamera camera;
    Editor editor;
    // Declared after the library, camera and editor, so it is destroyed before them and takes the
    // picker, its child, along while they still exist.
    QWidget panel;
    VXPhotosPickerView* picker = nullptr;
};

}  // namespace

TEST_F(PickerViewTest, EmbeddedAsTheEditorDoesItShowsTheRollAndHandsOverPicks) {
    ASSERT_TRUE(albumsLoaded());
    EXPECT_FALSE(picker->isIndicatorSpinning());
    EXPECT_EQ(picker->titleLabel().text(), "Camera Roll");
    // Four columns of 90 points in a picker 375 wide (the scroll bar's width aside).
    EXPECT_EQ(picker->collectionView().model()->rowCount(), 8);
    EXPECT_TRUE(thumbnailsShown());
    // The second cell starts one cell and one gap of 5 from the left: with an edge of 90 that is x
    // = 95.
    EXPECT_EQ(
        picker->collectionView().visualRect(picker->collectionView().model()->index(1, 0)).x(),
        int(picker->controller().thumbnailSize().width() + 5));

    // Each click reaches the editor at once. The second pick replaces the first in the selection,
    // so there are two picks but one selected asset, the video.
    click(rowOf("beach.jpg"));
    click(rowOf("clip.mp4"));
    EXPECT_EQ(editor.picked, (std::vector<QString>{"beach.jpg", "clip.mp4"}));
    ASSERT_EQ(picker->selectedAssets().size(), 1u);  // single selection
    EXPECT_EQ(picker->selectedAssets()[0].phAsset->mediaType, MediaType::video);
}

TEST_F(PickerViewTest, CellsComingOnScreenFadeInOverATenthOfASecond) {
    ASSERT_TRUE(albumsLoaded());
    ASSERT_TRUE(thumbnailsShown());
    const int photo = rowOf("beach.jpg");
    ASSERT_GE(photo, 0);
    // Every cell comes on screen again, as after a scroll away and back.
    grid().endAllDisplaying();
    grid().updateVisibleRange();
    // Read before the event loop runs again, so the fade has had no time to finish.
    EXPECT_LT(grid().cellOpacity(photo), 1);
    for (int row = 0; row < grid().model()->rowCount(); ++row)
        if (picker->controller().cell(picker->controller().pathForRow(row)).isCamera)
            EXPECT_EQ(grid().cellOpacity(row), 1) << "the camera cell shows no asset";
    EXPECT_TRUE(lumvik::test::waitFor([&] { return grid().cellOpacity(photo) == 1; }, 2000));
}

TEST_F(PickerViewTest, TheTitleOpensThePopupAndARowSwitchesAlbums) {
    ASSERT_TRUE(albumsLoaded());
    QTest::mouseClick(&picker->titleView(), Qt::LeftButton);
    // show() is a question here and not QWidget's command: it tells whether the popup is open or
    // opening. isVisible() follows the widget itself, which stays on screen until the closing
    // animation ends.
    ASSERT_TRUE(lumvik::test::waitFor([&] { return picker->albumPopView().show(); }, 2000));
    EXPECT_TRUE(picker->albumPopView().isVisible());
    QListWidget* table = picker->albumPopView().tableView();
    int holiday = -1;
    for (int row = 0; row < table->count(); ++row)
        if (table->item(row)->text() == "Holiday") holiday = row;
    ASSERT_GT(holiday, 0);
    // The list opens with its first row checked; after the switch the mark is expected on Holiday.
    EXPECT_TRUE(table->item(0)->data(VXCollectionTableViewCell::checkedRole).toBool());
    // A row's position is only good for a click once the panel has stopped moving.
    ASSERT_TRUE(lumvik::test::waitUntilStill(picker->albumPopView()))
        << "the panel settles from its overshoot";
    // Rows are 75 high and at most five show at once: three albums would give 225, seven still
    // 375.
    EXPECT_EQ(picker->albumPopView().popupView()->height(), std::min(table->count(), 5) * 75);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(holiday)).center());
    ASSERT_TRUE(lumvik::test::waitFor([&] { return !picker->albumPopView().isVisible(); }, 2000));
    EXPECT_FALSE(picker->albumPopView().show());
    EXPECT_EQ(picker->titleLabel().text(), "Holiday");
    EXPECT_EQ(picker->collectionView().model()->rowCount(), 3);
    EXPECT_TRUE(table->item(holiday)->data(VXCollectionTableViewCell::checkedRole).toBool());
    EXPECT_TRUE(thumbnailsShown());
    click(rowOf("turned.jpg"));
    EXPECT_EQ(editor.picked, std::vector<QString>{"turned.jpg"});

    // A click on the dimmed background closes the popup too.
    QTest::mouseClick(&picker->titleView(), Qt::LeftButton);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return picker->albumPopView().show(); }, 2000));
    // Five pixels above the bottom edge, well below a list of at most 375, so the click falls on
    // the background and not on a row.
    QTest::mouseClick(
        picker->albumPopView().bgView(), Qt::LeftButton, {},
        QPoint(picker->albumPopView().width() / 2, picker->albumPopView().height() - 5));
    EXPECT_TRUE(lumvik::test::waitFor([&] { return !picker->albumPopView().show(); }, 2000));
}

TEST_F(PickerViewTest, EveryAlbumIsReachableFromAShortPickerAtTheBottomOfItsWindow) {
    // As in the editor: a strip of about 170 points under the preview, its grid about 110 high.
    ASSERT_TRUE(albumsLoaded());
    // The fixed height, with the stretch put in above it, pushes the picker to the bottom of the
    // panel as the window grows.
    picker->setFixedHeight(170);
    static_cast<QVBoxLayout*>(panel.layout())->insertStretch(0, 1);
    QListWidget* table = picker->albumPopView().tableView();
    // With five albums or fewer the list would not have to scroll, and the check of each row would
    // prove little.
    ASSERT_GT(table->count(), 5);
    for (const QSize window : {QSize(1180, 820), QSize(1366, 700)}) {
        SCOPED_TRACE(window.width());
        panel.resize(window);
        QTest::qWait(20);
        const int last = table->count() - 1;
        QTest::mouseClick(&picker->titleView(), Qt::LeftButton);
        ASSERT_TRUE(lumvik::test::waitFor([&] { return picker->albumPopView().show(); }, 2000));
        ASSERT_TRUE(lumvik::test::waitUntilStill(picker->albumPopView()))
            << "the panel settles from its overshoot";
        // Five full rows take 375 pixels, more than twice the picker's own 170, so the popup has
        // to reach beyond the picker to show them.
        EXPECT_EQ(picker->albumPopView().popupView()->height(), 5 * 75);
        for (int row = 0; row <= last; ++row) {
            table->scrollToItem(table->item(row));
            const QRect item = table->visualItemRect(table->item(row));
            // Takes away from the row what is really visible of the viewport, with clipping by
            // parent widgets counted. Anything left over is a part the user could not see.
            EXPECT_TRUE(QRegion(item).subtracted(table->viewport()->visibleRegion()).isEmpty())
                << "row " << row << " is not wholly in view";
        }
        const QString title = table->item(last)->text();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(last)).center());
        ASSERT_TRUE(
            lumvik::test::waitFor([&] { return !picker->albumPopView().isVisible(); }, 2000));
        EXPECT_EQ(picker->titleLabel().text(), title);
        // Back to the first album, so that choosing the last one is a real change in the second
        // window size as well.
        picker->controller().selectAlbum(0);
    }
}

// The contrast ratio of two colours, as the web's accessibility guidelines define it.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        // Turns a stored colour channel from 0 to 1 into linear light: a straight line near black,
        // a power curve above it.
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(PickerViewTest, InADarkPanelTheTitleKeepsItsContrastAndANoticeKeepsARowWhole) {
    ASSERT_TRUE(albumsLoaded());
    // The editor's panel place: dark, by a style sheet, with a short picker in it.
    panel.setObjectName("panelPlace");
    // The rule names the panel by its object name, so it does not match the widgets inside; the
    // title has to cope with a dark background it was not given itself.
    panel.setStyleSheet("#panelPlace { background: #1c1c24; }");
    picker->setFixedHeight(170);
    static_cast<QVBoxLayout*>(panel.layout())->insertStretch(0, 1);
    panel.resize(1180, 820);
    QTest::qWait(50);
    const QImage title = picker->titleView().grab().toImage();
    // A pixel near the corner stands for the background behind the title.
    const QColor behind = title.pixelColor(2, 2);
    // Taken from the palette and not from the picture, where the smoothed edges of letters are
    // mixtures of both colours.
    const QColor text = picker->titleLabel().palette().color(QPalette::WindowText);
    EXPECT_GE(contrast(behind, text), 4.5)
        << behind.name().toStdString() << " under " << text.name().toStdString();

    // A notice under the grid takes room after the first layout: the items follow.
    picker->setNotice("Some photos cannot be read.");
    QTest::qWait(50);
    const double edge = picker->controller().thumbnailSize().height();
    // An edge of zero would pass the next check without a cell to see.
    EXPECT_GT(edge, 0);
    // The cell may be no higher than what the notice leaves of the viewport, so that one row of
    // photos can be seen whole.
    EXPECT_LE(edge, grid().viewport()->height());
}

TEST_F(PickerViewTest, AScrollAtRestPlaysAVisibleVideoMuted) {
    ASSERT_TRUE(albumsLoaded());
    PickerGridView& grid = picker->collectionView();
    panel.resize(375, 200);  // low enough for the two rows to scroll
    QTest::qWait(50);
    ASSERT_GT(grid.verticalScrollBar()->maximum(), 0);
    // One step down and back up. Setting the bar to the value it already has would signal nothing,
    // so the detour is what makes a scroll that ends at the top.
    grid.verticalScrollBar()->setValue(1);
    grid.verticalScrollBar()->setValue(0);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return grid.isPreviewPlaying(); }, 5000));
    // The preview is expected on the video's own row, which has to be in view at the top of the
    // grid.
    EXPECT_EQ(grid.previewRow(), rowOf("clip.mp4"));
    EXPECT_TRUE(grid.isPreviewMuted());
    picker->doneButtonTap();  // Done stops the preview
    // Checked without a wait: Done has to stop the preview before it returns.
    EXPECT_FALSE(grid.isPreviewPlaying());
    EXPECT_EQ(grid.previewRow(), -1);
}

TEST_F(PickerViewTest, TheGridFollowsTheWidthOfItsPanel) {
    ASSERT_TRUE(albumsLoaded());
    PickerGridView& grid = picker->collectionView();
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Narrower, wider and back to the first width, so the cells have to shrink as well as grow.
    for (const int width : {300, 600, 375}) {
        panel.resize(width, 560);
        QTest::qWait(20);
        // The scroll bar's width is taken off whether or not the bar is showing, so the cells keep
        // their size when it comes and goes.
        const int edge = int(gridItemEdge(grid.width() - scrollBar, 4, 5));
        // The fourth column is whole and ends at the right edge, less the scroll bar.
        const QRect fourth = grid.visualRect(grid.model()->index(3, 0));
        EXPECT_EQ(fourth.width(), edge) << width;
        EXPECT_LE(fourth.right(), grid.viewport()->width()) << width;
        // Whole-pixel cells can leave up to 3 pixels of the width undivided among four columns,
        // and right() names the last pixel, one less than the end: together the 4 allowed here.
        EXPECT_GE(fourth.right(), grid.width() - scrollBar - 4) << width;
        // Clicking the last column at each width shows that the click is matched against the new
        // layout and not against the old one.
        click(3);
        ASSERT_FALSE(editor.picked.empty());
        EXPECT_EQ(editor.picked.back(), picker->controller()
                                            .cell(picker->controller().pathForRow(3))
                                            .asset->originalFilename());
    }
    EXPECT_TRUE(thumbnailsShown());
}

// The picker over a library of its own that the test changes while the grid is open.
class ChangingPickerViewTest : public PickerViewTest {
  protected:
    // The files have to be on disk before the base setup, which builds the library from the
    // fixture's folders.
    void SetUp() override {
        own = std::make_unique<photofixtures::FixtureLibrary>();
        ASSERT_TRUE(photofixtures::makeFixtureLibrary(*own));
        PickerViewTest::SetUp();
    }
    // What the window shows of the grid is what the grid draws now (its cells fetched afresh).
    bool shownIsCurrent() {
        PickerGridView& grid = picker->collectionView();
        const QPoint at = grid.viewport()->mapTo(&panel, QPoint(0, 0));
        // Reads the pixels on the screen, at a position counted from the panel's window. The
        // second picture is painted anew by the grid, so a missed repaint shows up as a difference
        // between the two.
        const QImage shown = panel.screen()
                                 ->grabWindow(panel.winId(), at.x(), at.y(),
                                              grid.viewport()->width(), grid.viewport()->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage drawn =
            grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A cell in the middle of its fade can make the two pictures differ for a moment, so
        // callers poll this instead of checking it once.
        return shown.size() == drawn.size() && shown == drawn;
    }
    // Gives an empty name for a cell without an asset, so callers can compare names without a null
    // check.
    QString nameAt(int row) {
        const auto cell = picker->controller().cell(picker->controller().pathForRow(row));
        return cell.asset ? cell.asset->originalFilename() : QString();
    }
    // Adds a photo newer than every other, named new1.jpg, new2.jpg and on (added of them).
    bool addNewestPhoto() {
        QImage red(64, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        // The counter goes up first, so the first photo is new1.jpg, dated 2030:01:01, and the
        // second new2.jpg, dated 2030:01:02. The day is written as a 0 and the count, which suits
        // up to nine photos in one test.
        const QString name = QString("new%1.jpg").arg(++added);
        // The file's own date of 2020 is far older than the 2030 inside the picture, so the photo
        // comes first only if the grid sorts by the date in the picture.
        return photofixtures::writeFile(
            fixture->path("Pictures/Holiday/" + name),
            photofixtures::jpegWithExif(red, 1, QString("2030:01:0%1 00:00:00").arg(added)),
            QDateTime(QDate(2020, 1, 1), QTime(12, 0)));
    }
    // Counts up and is not lowered when a photo is removed, so a name is not used twice and the
    // highest number is the newest photo.
    int added = 0;
};

TEST_F(ChangingPickerViewTest, AChangedLibraryShowsAtOnceAndAClickPicksWhatIsShown) {
    ASSERT_TRUE(albumsLoaded());
    ASSERT_TRUE(thumbnailsShown());
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    struct Change {
        const char* name;
        std::function<bool()> apply;
        int rows;        // cells after the change
        int clicked;     // the cell clicked then
        QString picked;  // what that click picks
    };
    // The changes build on one another, so their order matters: 8 cells become 7, then 8 with the
    // new cake.jpg in front, then stay at 8.
    const Change changes[] = {
        {"the second photo moved away",
         [&] {
             // Moved out of Pictures to the top of the fixture's folder, which takes it out of the
             // grid; phone.mov moves up into its place.
             return QFile::rename(fixture->path("Pictures/Holiday/turned.jpg"),
                                  fixture->dir.path() + "/turned.jpg");
         },
         7, 1, "phone.mov"},
        {"a photo added in a new folder",
         [&] {
             return photofixtures::writeFile(
                 fixture->path("Pictures/Party/cake.jpg"),
                 photofixtures::jpegWithExif(red, 1, "2023:01:01 00:00:00"));
         },
         8, 0, "cake.jpg"},
        {"a photo rewritten in place",
         [&] {
             // Name, date taken and number of cells stay the same here, so the count cannot give
             // the change away; the colour check after the loop does.
             return photofixtures::writeFile(
                 fixture->path("Pictures/Holiday/beach.jpg"),
                 photofixtures::jpegWithExif(red, 1, "2021:03:02 10:00:00"),
                 QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
         },
         8, 3, "beach.jpg"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ASSERT_TRUE(change.apply());
        library->rescanNow();
        // Count, images and screen have to be right in the same moment. The zero timeout makes the
        // thumbnail check a single look within each try of this wait.
        ASSERT_TRUE(lumvik::test::waitFor(
            [&] {
                return grid().model()->rowCount() == change.rows && thumbnailsShown(0) &&
                       shownIsCurrent();
            },
            5000))
            << grid().model()->rowCount() << " cells";
        EXPECT_EQ(nameAt(change.clicked), change.picked);
        click(change.clicked);
        EXPECT_EQ(editor.picked.back(), change.picked);
    }
    // The rewritten photo shows its new picture.
    const QImage beach = picker->controller().cell(picker->controller().pathForRow(3)).image;
    // The file was rewritten in plain red. The limits leave room for JPEG and scaling to shift the
    // colour a little, while the old image, if still cached, should fail them.
    EXPECT_GT(beach.pixelColor(beach.rect().center()).red(), 200);
    EXPECT_LT(beach.pixelColor(beach.rect().center()).green(), 60);
}

TEST_F(ChangingPickerViewTest, OnlyTheChangedCellFadesAndAScrolledGridKeepsItsCellsInPlace) {
    ASSERT_TRUE(albumsLoaded());
    ASSERT_TRUE(thumbnailsShown());
    QCursor::setPos(-1000, -1000);  // the pointer away: the top cell is kept in place
    const auto addNewest = [&] { return addNewestPhoto(); };
    // Names of the cells in view that are not yet fully opaque. Names are used because rows shift
    // when photos come in.
    const auto fading = [&] {
        QStringList out;
        for (int row : grid().visibleRows())
            if (grid().cellOpacity(row) < 1) out << nameAt(row);
        return out;
    };

    // At the top, the new photo comes in first and fades in alone.
    ASSERT_TRUE(lumvik::test::waitFor([&] { return fading().isEmpty(); }))
        << "the first screen fades in";
    const int rows = grid().model()->rowCount();
    ASSERT_TRUE(addNewest());
    library->rescanNow();
    // Runs what the rescan has queued and no more: the new row has to be there at once, while its
    // fade is still under way.
    QCoreApplication::processEvents();
    ASSERT_EQ(grid().model()->rowCount(), rows + 1);
    EXPECT_EQ(nameAt(0), "new1.jpg");
    // The other cells have only moved along by one place and must not fade again.
    EXPECT_EQ(fading(), QStringList({"new1.jpg"}));

    // Scrolled down with the pointer on a cell, photos added or removed above leave the cell
    // under the pointer, and the cells in view, where they were.
    panel.resize(375, 230);
    QTest::qWait(50);
    QScrollBar* bar = grid().verticalScrollBar();
    // Without a range to scroll, nothing could lie above the view for the later changes to touch.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(lumvik::test::waitFor([&] { return fading().isEmpty(); }))
        << "cells coming on screen fade in";
    const std::vector<int> visible = grid().visibleRows();
    int pointed = -1;  // a whole cell, not in the first column
    // The loop does not stop at the first match, so the last suitable cell in view is taken.
    for (int row : visible) {
        const QRect rect = grid().visualRect(grid().model()->index(row, 0));
        if (grid().viewport()->rect().contains(rect) && rect.left() > 0) pointed = row;
    }
    ASSERT_GE(pointed, 0);
    const QRect before = grid().visualRect(grid().model()->index(pointed, 0));
    QCursor::setPos(grid().viewport()->mapToGlobal(before.center()));
    const QString shown = nameAt(pointed);
    QStringList inView;
    for (int row : visible) inView << nameAt(row);
    // Looks up the cell by its point and not by its row, since each photo added above raises the
    // row number of the cell that stays there.
    const auto underPointer = [&] {
        const QModelIndex index = grid().indexAt(before.center());
        return index.isValid() ? nameAt(index.row()) : QString();
    };
    struct Change {
        const char* name;
        std::function<bool()> apply;
    };
    // The first part made new1. These steps add new2, then new3 and new4, then remove new2, which
    // leaves new4 as the newest for the check at the top.
    const Change changes[] = {
        {"one photo added", addNewest},
        {"two more added", [&] { return addNewest() && addNewest(); }},
        {"one removed", [&] { return QFile::remove(fixture->path("Pictures/Holiday/new2.jpg")); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const int rowsBefore = grid().model()->rowCount();
        ASSERT_TRUE(change.apply());
        library->rescanNow();
        ASSERT_TRUE(
            lumvik::test::waitFor([&] { return grid().model()->rowCount() != rowsBefore; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(underPointer(), shown);
        const QModelIndex now = grid().indexAt(before.center());
        ASSERT_TRUE(now.isValid());
        // With four columns, one more photo above would normally push each later cell one column
        // on. The same rectangle, to the pixel, shows that the grid made up for it.
        EXPECT_EQ(grid().visualRect(now), before);
        // Cells may fade in at the edges of the view, but one whose photo was already there may
        // not.
        for (const QString& name : fading())
            EXPECT_FALSE(inView.contains(name)) << name.toStdString() << " was in view already";
    }
    // Scrolled back to the top, every photo is there, the newest first, from the first place
    // on: no empty place before it that a click would fall into.
    bar->setValue(0);
    QCoreApplication::processEvents();
    const int firstShown = grid().visibleRows().front();
    EXPECT_EQ(nameAt(firstShown), "new4.jpg");
    EXPECT_EQ(firstShown, 0);
    EXPECT_EQ(grid().visualRect(grid().model()->index(0, 0)).topLeft(), QPoint(0, 0));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_FALSE(editor.picked.empty());
    EXPECT_EQ(editor.picked.back(), "new4.jpg");
}

// At the top, photos that arrive while the pointer is over the grid wait above it: the cell under
// the pointer keeps its photo, and a click picks that photo. They show once the pointer leaves,
// or once it rests.
TEST_F(ChangingPickerViewTest, AtTheTopArrivalsWaitWhileThePointerIsOverTheGrid) {
    ASSERT_TRUE(albumsLoaded());
    ASSERT_TRUE(thumbnailsShown());
    ASSERT_EQ(grid().verticalScrollBar()->value(), 0);
    // The second cell of the first row. A photo coming in ahead of it would normally push another
    // photo into this place.
    const QRect aimed = grid().visualRect(grid().model()->index(1, 0));
    const auto underPointer = [&] {
        const QModelIndex index = grid().indexAt(aimed.center());
        return index.isValid() ? nameAt(index.row()) : QString();
    };
    // Three things together: the bar is at its top, the newest photo is row 0, and the point near
    // the corner hits that row, so nothing waits above and no gap comes before it.
    const auto topShowsNewest = [&](const QString& name) {
        return grid().verticalScrollBar()->value() == 0 && nameAt(0) == name &&
               grid().indexAt(QPoint(5, 5)) == grid().model()->index(0, 0);
    };

    struct Visit {
        const char* name;
        int burst;  // photos arriving one after another, the pointer still
        std::function<void()> after;  // what the pointer does then
    };
    // The bursts add up: three photos, then two, then one, so the newest is new3, new5 and new6 in
    // turn. For the second visit the hour-long rest set in the loop gives way to the grid's own
    // arrivalsRestMs, and the pointer stays still until that runs out.
    const Visit visits[] = {
        {"the pointer leaves", 3, [&] { QTest::mouseMove(&panel, QPoint(2, 2)); }},
        {"the pointer rests", 2,
         [&] { grid().setArrivalsRest(PickerGridView::arrivalsRestMs); }},
        {"the wheel turns up to them", 1,
         [&] {
             // A vertical angle of +120 is one wheel step upwards, towards the photos that wait
             // above the view.
             QWheelEvent notch(aimed.center(), grid().viewport()->mapToGlobal(aimed.center()), {},
                               {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
             QApplication::sendEvent(grid().viewport(), &notch);
         }},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.name);
        // However slowly a loaded machine brings the burst, the pointer has not rested yet.
        grid().setArrivalsRest(3600 * 1000);
        QTest::mouseMove(grid().viewport(), aimed.center());
        // The hold depends on the pointer being over the grid, so the test goes on only once Qt
        // has taken note of it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid().viewport()->underMouse(); }));
        // Read again in each visit, because the photos let in by the one before have changed what
        // lies in this place.
        const QString aimedAt = underPointer();
        ASSERT_FALSE(aimedAt.isEmpty());
        for (int n = 0; n < visit.burst; ++n) {
            const int rows = grid().model()->rowCount();
            ASSERT_TRUE(addNewestPhoto());
            library->rescanNow();
            // The row count grows as soon as the photo is known, even while the photo is held out
            // of sight above the view.
            ASSERT_TRUE(QTest::qWaitFor([&] { return grid().model()->rowCount() == rows + 1; }));
            QCoreApplication::processEvents();
            EXPECT_EQ(underPointer(), aimedAt) << "after arrival " << n + 1;
            // The place is checked as well as the name, so the cell may not drift by even a pixel
            // during a burst.
            EXPECT_EQ(grid().visualRect(grid().indexAt(aimed.center())), aimed);
        }
        EXPECT_TRUE(grid().holdsArrivals());
        if (added == 3) {  // a click now picks the photo aimed at
            QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, aimed.center());
            ASSERT_FALSE(editor.picked.empty());
            EXPECT_EQ(editor.picked.back(), aimedAt);
        }
        visit.after();
        const QString newest = QString("new%1.jpg").arg(added);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topShowsNewest(newest); }, 10000))
            << "first shown: " << nameAt(grid().visibleRows().front()).toStdString();
        // Once the arrivals show at the top, nothing may be left waiting.
        EXPECT_FALSE(grid().holdsArrivals());
    }
}

// The album list scrolled down with the pointer on a row: an album that comes before it (a
// folder made meanwhile) leaves that row where it is, and a click there still chooses it.
TEST_F(ChangingPickerViewTest, AnAlbumThatComesLeavesTheRowUnderThePointerInPlace) {
    ASSERT_TRUE(albumsLoaded());
    ASSERT_TRUE(thumbnailsShown());
    QListWidget* table = picker->albumPopView().tableView();
    QTest::mouseClick(&picker->titleView(), Qt::LeftButton);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return picker->albumPopView().show(); }, 2000));
    ASSERT_TRUE(lumvik::test::waitUntilStill(picker->albumPopView()))
        << "the panel settles from its overshoot";
    // At the end of the list a row coming in above would push the pointed row down, unless the
    // list scrolls along with it.
    table->scrollToBottom();
    ASSERT_GT(table->verticalScrollBar()->value(), 0) << "more albums than the panel shows";
    const int albums = table->count();
    QListWidgetItem* pointed = table->item(albums - 1);
    const QRect before = table->visualItemRect(pointed);
    // The title is kept, and the row is looked up again by position later, because refilling the
    // list may put another item there.
    const QString title = pointed->text();
    QCursor::setPos(table->viewport()->mapToGlobal(before.center()));

    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(
        photofixtures::writeFile(fixture->path("Pictures/Party/cake.jpg"),
                                 photofixtures::jpegWithExif(red, 1, "2023:01:01 00:00:00")));
    library->rescanNow();
    ASSERT_TRUE(lumvik::test::waitFor([&] { return table->count() == albums + 1; }, 5000));
    QCoreApplication::processEvents();
    // The list now has albums + 1 rows, so this index is the last. Were Party there, it would have
    // come below the pointed row, and nothing would have had to be kept in place.
    ASSERT_NE(table->item(albums)->text(), "Party") << "the new album comes before the row";
    const QListWidgetItem* under = table->itemAt(before.center());
    ASSERT_TRUE(under);
    EXPECT_EQ(under->text(), title);
    // Same text and same rectangle: the row neither moved nor gave its place to a neighbour.
    EXPECT_EQ(table->visualItemRect(under), before);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, before.center());
    ASSERT_TRUE(lumvik::test::waitFor([&] { return !picker->albumPopView().isVisible(); }, 2000));
    EXPECT_EQ(picker->titleLabel().text(), title);
    // Leaves the pointer off the window, so the next test does not begin with it resting on a row
    // or a cell.
    QCursor::setPos(-1000, -1000);
}

// A library of four albums, few enough that the album list grows with each one that comes.
class FewAlbumsPickerViewTest : public PickerViewTest {
  protected:
    void SetUp() override {
        own = std::make_unique<photofixtures::FixtureLibrary>();
        QImage blue(64, 48, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        const QByteArray jpeg = photofixtures::jpegWithExif(blue, 1, "2022:02:02 10:00:00");
        // One photo in each of three folders; with the camera roll that makes the four rows the
        // test waits for.
        for (const char* file : {"Pictures/Holiday/beach.jpg", "Videos/still.jpg", "Videos/Phone/still.jpg"})
            ASSERT_TRUE(photofixtures::writeFile(own->path(file), jpeg));
        PickerViewTest::SetUp();
    }
};

// The pointer on a row of a scrolled album list in a window with room for four rows and a bit:
// an album that comes grows the list, and the row under the pointer stays there all the same,
// a click there choosing it.
TEST_F(FewAlbumsPickerViewTest, AnAlbumThatComesGrowsTheListAroundTheRowUnderThePointer) {
    // Waits for exactly four rows. albumsLoaded() would already be content with three, and a
    // fourth arriving later could be taken for the new album.
    ASSERT_TRUE(lumvik::test::waitFor(
        [&] { return picker->albumPopView().tableView()->count() == 4; }, 10000))
        << picker->albumPopView().tableView()->count();
    const int gridTop = grid().mapTo(&panel, QPoint(0, 0)).y();
    // Between the two margins of 8 this leaves 4 * 75 + 40 = 340 pixels: four rows and 40 pixels
    // of a fifth, while five whole rows would need 375.
    panel.resize(panel.width(), gridTop + 8 + 4 * 75 + 40 + 8);
    QCoreApplication::processEvents();
    QListWidget* table = picker->albumPopView().tableView();
    QTest::mouseClick(&picker->titleView(), Qt::LeftButton);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return picker->albumPopView().show(); }, 2000));
    ASSERT_TRUE(lumvik::test::waitUntilStill(picker->albumPopView()))
        << "the panel settles from its overshoot";
    const int panelHeight = picker->albumPopView().popupView()->height();
    QListWidgetItem* pointed = table->item(table->count() - 1);
    QPoint at = table->visualItemRect(pointed).center();
    QCursor::setPos(table->viewport()->mapToGlobal(at));
    // A vertical angle of -120 is one wheel step down, sent to the list with the pointer over its
    // last row.
    QWheelEvent notch(at, table->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &notch);
    QCoreApplication::processEvents();
    ASSERT_GT(table->verticalScrollBar()->value(), 0);
    // Asked after the scroll, since the wheel may have brought another row under the pointer than
    // the one first aimed at.
    const QString title = table->itemAt(at)->text();
    const QRect before = table->visualItemRect(table->itemAt(at));
    // Kept in screen coordinates, because the list itself may move or change its size as it grows,
    // and a position inside it would then mean another place on screen.
    const QPoint shownBefore = table->viewport()->mapToGlobal(before.topLeft());

    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(
        photofixtures::writeFile(fixture->path("Pictures/Aaa/cake.jpg"),
                                 photofixtures::jpegWithExif(red, 1, "2023:01:01 00:00:00")));
    library->rescanNow();
    ASSERT_TRUE(lumvik::test::waitFor([&] { return table->count() == 5; }, 5000));
    QCoreApplication::processEvents();
    // The pointer has stayed still, but its position within the list may have changed, so it is
    // worked out again.
    at = table->viewport()->mapFromGlobal(QCursor::pos());
    const QListWidgetItem* under = table->itemAt(at);
    ASSERT_TRUE(under);
    EXPECT_EQ(under->text(), title);
    EXPECT_EQ(table->viewport()->mapToGlobal(table->visualItemRect(under).topLeft()), shownBefore);
    // Guards the point of the test: had the panel kept its height, the row could have stayed in
    // place without any growth to make up for.
    EXPECT_GT(picker->albumPopView().popupView()->height(), panelHeight) << "the list grows";
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return !picker->albumPopView().isVisible(); }, 2000));
    EXPECT_EQ(picker->titleLabel().text(), title);
    QCursor::setPos(-1000, -1000);
}

// Opened while it has no albums, with the pointer where rows will come, the album list grows to
// show the albums when they arrive.
TEST(AlbumPopup, OpenedEmptyItGrowsToShowTheAlbumsThatArrive) {
    QWidget window;
    window.resize(375, 560);
    VXAlbumPopView popup(&window);
    popup.setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Gives each row an identifier besides its text, so that a row can be told apart by more than
    // its title.
    const auto fill = [](QListWidgetItem& item, int row) {
        item.setText(QString("Album %1").arg(row));
        item.setData(VXCollectionTableViewCell::identifierRole, QString("album-%1").arg(row));
    };
    popup.setPopupHeight(0);
    popup.replaceRows(0, fill);
    // The short duration keeps the opening quick; the two waits after it still let it finish.
    popup.animatePopup(true, 0.02);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return popup.show(); }, 2000));
    ASSERT_TRUE(lumvik::test::waitUntilStill(popup));
    // A spot that the four rows, 300 pixels in all, are going to cover, though no row is there
    // yet.
    QCursor::setPos(popup.mapToGlobal(QPoint(180, 100)));
    popup.setPopupHeight(4 * 75);
    popup.replaceRows(4, fill);
    QCoreApplication::processEvents();
    EXPECT_EQ(popup.popupView()->height(), 4 * 75);
    QListWidget* table = popup.tableView();
    // There was no row under the pointer to hold in place, so the list must start at its top and
    // not scroll to make up for the rows that came.
    EXPECT_EQ(table->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(table->viewport()->rect().contains(table->visualItemRect(table->item(0))));
    QCursor::setPos(-1000, -1000);
}

// Uses the default configuration in place of the editor's, which brings the camera cell into the
// first place, and turns the preview on. Both are set before the base setup, which hands the
// configuration to the picker.
class FullPickerViewTest : public PickerViewTest {
  protected:
    void SetUp() override {
        configure = VXPhotosPickerConfigure();
        configure.previewAtForceTouch = true;
        PickerViewTest::SetUp();
    }
};

TEST_F(FullPickerViewTest, RightClickShowsThePreviewBesideTheSelectMenu) {
    ASSERT_TRUE(albumsLoaded());
    PickerGridView& grid = picker->collectionView();
    EXPECT_TRUE(picker->controller().cell({0, 0}).isCamera);
    const int row = rowOf("beach.jpg");
    const QPoint at = grid.visualRect(grid.model()->index(row, 0)).center();
    // The event is sent straight to the viewport, as a right click would cause it, with the
    // position given both within the grid and on the screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &event);
    auto* menu = picker->findChild<QMenu*>();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Select");
    ASSERT_TRUE(picker->assetPreview());
    // The photo is 64 by 48. Multiplying crosswise compares the proportions without a division: a
    // preview of 400 by 300 gives 19200 on both sides.
    EXPECT_EQ(picker->assetPreview()->preferredContentSize().width() * 48,
              picker->assetPreview()->preferredContentSize().height() * 64);
    EXPECT_TRUE(lumvik::test::waitFor([&] { return !picker->assetPreview()->image().isNull(); }));
    // Triggering the action in code does not close the menu as a click on it would, so the menu is
    // closed by hand; the preview is expected to go soon after.
    menu->actions()[0]->trigger();
    menu->close();
    EXPECT_EQ(editor.picked, std::vector<QString>{"beach.jpg"});
    // The order of selection counts from 1, not 0.
    EXPECT_EQ(picker->selectedAssets()[0].selectedOrder, 1);
    EXPECT_TRUE(lumvik::test::waitFor([&] { return picker->assetPreview() == nullptr; }, 2000));

    // The camera cell: the capture screen of the (fake) camera.
    click(0);
    EXPECT_EQ(camera.presented.size(), 1u);
}

class RightToLeftPickerViewTest : public PickerViewTest {
  protected:
    void SetUp() override {
        // Set on the panel before the picker is made in it, so the picker takes over the direction
        // as a child from the start.
        panel.setLayoutDirection(Qt::RightToLeft);
        PickerViewTest::SetUp();
    }
};

TEST_F(RightToLeftPickerViewTest, TheGridRunsFromTheRightAndAVideoCellKeepsItsIconClear) {
    ASSERT_TRUE(albumsLoaded());
    ASSERT_TRUE(thumbnailsShown());
    PickerGridView& grid = picker->collectionView();
    // The first cell at the right edge, the second to its left; a click picks what is drawn.
    const QRect first = grid.visualRect(grid.model()->index(0, 0));
    const QRect second = grid.visualRect(grid.model()->index(1, 0));
    // right() is the last pixel inside the rectangle, so a cell flush with the edge ends at the
    // width less one.
    EXPECT_EQ(first.right(), grid.viewport()->width() - 1);
    EXPECT_LT(second.right(), first.left());
    // Rows 0 and 1 are neighbours, which a wrongly mirrored grid would mix up; with four columns,
    // row 4 begins the second line.
    for (int row : {0, 1, 4}) {
        click(row);
        ASSERT_FALSE(editor.picked.empty());
        EXPECT_EQ(editor.picked.back(), picker->controller()
                                            .cell(picker->controller().pathForRow(row))
                                            .asset->originalFilename())
            << row;
    }

    // The duration is drawn clear of the camcorder icon, which stands at the cell's start.
    PickerController::Cell video;
    video.showsDuration = true;
    video.durationText = "0:04";
    // Paints one cell into a black square of 90 by 90, away from the grid, so that nothing but the
    // direction and the duration differs between two pictures.
    const auto draw = [&](Qt::LayoutDirection direction, const QString& duration) {
        QImage image(90, 90, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setLayoutDirection(direction);
        video.durationText = duration;
        grid.cellDelegate().paintCell(&painter, image.rect(), video);
        return image;
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const QImage withText = draw(direction, "0:04");
        const QImage iconOnly = draw(direction, "");
        // The icon's box is 16 by 20 and stands 5 pixels from the start of the cell: from x = 5
        // when reading from the left, from 90 - 5 - 16 = 69 when reading from the right.
        const QRect icon = direction == Qt::RightToLeft ? QRect(90 - 5 - 16, 90 - 20, 16, 20)
                                                        : QRect(5, 90 - 20, 16, 20);
        const QImage box = iconOnly.copy(icon);
        bool drawn = false;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                drawn = drawn || box.pixelColor(x, y) == Qt::white;
        // Makes sure that there is an icon in the box; two empty boxes would also be equal in the
        // next check.
        EXPECT_TRUE(drawn) << "the icon stands at the start: " << int(direction);
        // If the duration reached into the icon's box, the pixels there would differ from those of
        // the cell painted without it.
        EXPECT_EQ(withText.copy(icon), box) << int(direction);
        // Keeps the check above honest: a duration that was not painted at all would leave the
        // icon clear as well.
        EXPECT_NE(withText, iconOnly) << "the duration shows";
    }
}

// In a right-to-left album list a title of Latin letters reads as it does on its own:
// "Videos (~)", not "(~) Videos"; cut short, it is cut at its own end.
TEST(AlbumRowTitle, ALatinTitleKeepsItsOrderInARightToLeftRow) {
    QFont font;
    font.setPixelSize(15);
    const QFontMetrics metrics(font);
    // The glyphs as a line of that direction sets them, from left to right.
    const auto glyphs = [&](const QString& text, Qt::LayoutDirection direction) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setTextDirection(direction);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Wide enough to keep the whole title on this one line, since no second line is created.
        line.setLineWidth(4000);
        layout.endLayout();
        // The x position comes first in each pair, so sorting puts the glyphs in the order in
        // which the eye meets them, whatever order the runs come in.
        std::vector<std::pair<qreal, quint32>> placed;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const auto indexes = run.glyphIndexes();
            const auto positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i)
                placed.push_back({positions[i].x(), indexes[i]});
        }
        std::sort(placed.begin(), placed.end());
        std::vector<quint32> order;
        for (const auto& glyph : placed) order.push_back(glyph.second);
        return order;
    };
    for (const QString title : {QString("Videos (~)"), QString("Holiday (~/Pictures)")}) {
        SCOPED_TRACE(title.toStdString());
        // A width of 1000 leaves these short titles uncut, so only their order is being tested.
        const QString shown = VXCollectionTableViewCell::shownTitle(title, metrics, 1000);
        // The shown text may carry invisible direction marks around the title, so the title has to
        // be within it and need not be equal to it.
        EXPECT_TRUE(shown.contains(title));
        EXPECT_EQ(glyphs(shown, Qt::RightToLeft), glyphs(shown, Qt::LeftToRight));
    }
    // Drawn bare, the brackets without a letter inside go to the row's end.
    EXPECT_NE(glyphs("Videos (~)", Qt::RightToLeft), glyphs("Videos (~)", Qt::LeftToRight));
    // At 120 pixels this title cannot fit in whole, so it has to be cut.
    const QString cut = VXCollectionTableViewCell::shownTitle(
        "Holiday pictures of a long summer (~/Pictures)", metrics, 120);
    // The start of the title survives the cut, and the next check finds the ellipsis, U+2026, that
    // marks where it was shortened.
    EXPECT_TRUE(cut.contains(QStringLiteral("Holiday")));
    EXPECT_TRUE(cut.contains(QChar(0x2026)));
    // U+2069 ends a directional isolate. It has to survive the cut as the last character,
    // otherwise the title would no longer be closed off from the direction of the row.
    EXPECT_EQ(cut.back(), QChar(0x2069));
}
