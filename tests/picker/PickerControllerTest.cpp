/*
 * Runs the picker controller on a real photo library over fixture folders, with the screen and the
 * photo permission faked; a few tests take the request table or the album list alone. Picker wires
 * these together, waits for loading and turns file names and album titles into positions. The
 * tests then act as the view and the user would, tapping, scrolling and showing cells, or change
 * files on disk and have the library rescan. They read the outcome from the controller or the
 * recording screen, running the event loop for what arrives later. Tests that change files make
 * their own fixture library; the others share one.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTest>

#include "FakePickerScreen.h"
#include "PhotoFixtures.h"
#include "lumvik/picker/PickerController.h"
#include "lumvik/picker/PickerLibraryChange.h"

using namespace lumvik;
using namespace platform::photos;
using namespace pickerfakes;

namespace {

// The editor's picker: four columns, single selection, no camera cell, no live photos.
VXPhotosPickerConfigure editorConfiguration() {
    // With no camera cell, an item's position in the grid equals its asset's position in the
    // album.
    VXPhotosPickerConfigure configure;
    configure.numberOfColumn = 4;
    configure.singleSelectedMode = true;
    configure.usedCameraButton = false;
    configure.allowedLivePhotos = false;
    return configure;
}

// Keeps the delegate's calls in order, as plain names and counts. Deselecting leaves no record
// here, so tests look at the selection for that.
struct Recorder : VXPhotosPickerViewDelegate {
    std::vector<QString> selected;
    std::vector<size_t> finished;
    int cancels = 0;
    void didSelectAsset(const VXPHAsset& a) override {
        selected.push_back(a.phAsset->originalFilename());
    }
    void finishWithVXPHAssets(const std::vector<VXPHAsset>& a) override {
        finished.push_back(a.size());
    }
    void didCancel() override { ++cancels; }
};

// A picker over a library folder, with a fake screen and access.
struct Picker {
    // The configuration is set before loading starts, because the fetches take their options from
    // it.
    explicit Picker(const photofixtures::FixtureLibrary& fixture,
                    VXPhotosPickerConfigure configure = editorConfiguration())
        : library(fixture.roots()), controller(&library, &access) {
        controller.configure = configure;
        controller.setScreen(&screen);
        controller.selection().delegate = &recorder;
    }
    // Detaches the recorder before any member is destroyed, so nothing the controller does while
    // being torn down can reach it.
    ~Picker() { controller.selection().delegate = nullptr; }
    bool start() {
        controller.startLoading();
        return loaded();
    }
    // The first sizing of the popup belongs to the roll and the second to the whole list. The
    // counter is not reset here: a test that waits for a later load has to set fits to 0 first, or
    // this returns at once.
    bool loaded() {
        return QTest::qWaitFor([&] { return screen.fits >= 2; }, 10000);
    }
    // The focused album's position of a file.
    IndexPath at(const QString& name) const {
        // Call this after loading: an album must be in focus and its assets fetched.
        const auto& focused = *controller.albums().focusedCollection();
        // The camera cell takes item 0 when the album has one, so asset 0 is then item 1; without
        // it the two numbers agree.
        for (int i = 0; i < focused.fetchResult->count(); ++i)
            if (focused.fetchResult->objectAt(i)->originalFilename() == name)
                return {0, i + (focused.useCameraButton ? 1 : 0)};
        // An item of -1 matches no cell, so a file that was not found cannot be mistaken for the
        // first one.
        return {0, -1};
    }
    // Rows can move when the list is loaded again, so tests look a title up anew after a change. A
    // title that is not listed gives -1.
    int albumRow(const QString& title) const {
        const auto& list = controller.albums().collections();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].title == title) return int(i);
        return -1;
    }
    // The controller comes last because it holds pointers to the members above it and must be
    // destroyed before them.
    PhotoLibrary library;
    FakeAccess access;
    FakeScreen screen;
    Recorder recorder;
    PickerController controller;
};

}  // namespace

TEST(PickerController, AccessStatusesRoute) {
    const auto* fixture = photofixtures::sharedFixtureLibrary();
    ASSERT_TRUE(fixture);
    struct Case {
        AuthorizationStatus current, answer;
        bool fetches, limited;
        int requests;
    };
    // The empty braces stand where no question is asked and the answer is never used. An
    // undetermined status alone leads to a request, and its answer then decides as if it had been
    // the status.
    const Case cases[] = {
        {AuthorizationStatus::authorized, {}, true, false, 0},
        {AuthorizationStatus::limited, {}, true, true, 0},
        {AuthorizationStatus::notDetermined, AuthorizationStatus::authorized, true, false, 1},
        {AuthorizationStatus::notDetermined, AuthorizationStatus::denied, false, false, 1},
        {AuthorizationStatus::denied, {}, false, false, 0},
        {AuthorizationStatus::restricted, {}, false, false, 0},
    };
    for (const Case& c : cases) {
        Picker picker(*fixture);
        picker.access.current = c.current;
        picker.access.answer = c.answer;
        picker.controller.startLoading();
        EXPECT_EQ(picker.access.requests, c.requests);
        if (c.fetches) {
            ASSERT_TRUE(picker.loaded()) << int(c.current);
            // Leaves time for a further fetch to show itself before the count of two is checked.
            QTest::qWait(100);
            // One fetch: the roll, then the whole list; nothing more.
            EXPECT_EQ(picker.screen.fits, 2);
            EXPECT_EQ(picker.controller.photoLibrary().limitMode, c.limited);
            EXPECT_FALSE(picker.screen.spinning);
            EXPECT_TRUE(picker.screen.accessMessage.isEmpty());
            EXPECT_EQ(picker.screen.title, "Camera Roll");
            EXPECT_GE(picker.screen.reloads, 1);
        } else {
            // Nothing is expected to happen, so there is no event to wait for, just a while in
            // which a wrong fetch would show.
            QTest::qWait(100);
            EXPECT_EQ(picker.screen.fits, 0);
            EXPECT_TRUE(picker.controller.albums().isEmpty());
            // Not a spinning indicator for ever: an empty grid that says which folders and why.
            EXPECT_FALSE(picker.screen.spinning);
            EXPECT_TRUE(picker.screen.accessMessage.contains(fixture->pictures()));
            EXPECT_TRUE(picker.screen.accessMessage.contains(fixture->videos()));
        }
    }
}

// Follows the popup and the scroll offsets through several switches, then loads the list again
// under an album in focus.
TEST(PickerController, PopupHeightTitleTapAndFocusKeptAcrossSwitchesAndRefetches) {
    const auto* fixture = photofixtures::sharedFixtureLibrary();
    ASSERT_TRUE(fixture);
    Picker picker(*fixture);
    picker.controller.titleTap();  // before any album: nothing
    EXPECT_TRUE(picker.screen.popupAnimations.empty());
    ASSERT_TRUE(picker.start());
    const int albums = picker.controller.albumCount();
    ASSERT_GE(albums, 3);
    // Up to five rows of 75: three albums would give 225, and any number from five on gives 375.
    EXPECT_EQ(picker.screen.popupHeight, std::min(albums, 5) * 75.0);

    picker.controller.titleTap();
    // The pair holds whether the popup opens and how long that takes; 0.1 seconds is the
    // configuration's default.
    EXPECT_EQ(picker.screen.popupAnimations.back(), std::make_pair(true, 0.1));
    // A → B → A: A's scroll position comes back, B starts at the top.
    const int holiday = picker.albumRow("Holiday");
    ASSERT_GT(holiday, 0);
    // Plays the user's scrolling. On a switch the controller reads this offset from the screen and
    // keeps it for the album being left.
    picker.screen.offset = QPointF(0, 240);
    picker.controller.selectAlbum(holiday);
    // Choosing an album also closes the popup.
    EXPECT_EQ(picker.screen.popupAnimations.back(), std::make_pair(false, 0.1));
    EXPECT_EQ(picker.screen.title, "Holiday");
    EXPECT_EQ(picker.screen.offsetsSet.back(), QPointF(0, 0));
    EXPECT_EQ(picker.controller.itemCount(), 3);
    picker.screen.offset = QPointF(0, 30);
    picker.controller.selectAlbum(0);
    EXPECT_EQ(picker.screen.offsetsSet.back(), QPointF(0, 240));
    picker.controller.selectAlbum(picker.albumRow("Holiday"));
    EXPECT_EQ(picker.screen.offsetsSet.back(), QPointF(0, 30));
    EXPECT_TRUE(picker.controller.albumRow(picker.albumRow("Holiday")).checked);
    EXPECT_FALSE(picker.controller.albumRow(0).checked);

    // A refetch of the album list keeps the album in focus.
    picker.screen.fits = 0;
    // Loads the whole list again, with new entries. The focus must be found again among them, and
    // loaded can wait for this round because fits was set back to 0.
    picker.controller.photoLibrary().fetchCollection(picker.controller.configure);
    ASSERT_TRUE(picker.loaded());
    EXPECT_EQ(picker.controller.albums().focusedCollection()->title, "Holiday");
    EXPECT_EQ(picker.controller.albums().focusedIndex(), picker.albumRow("Holiday"));
}

TEST(PickerController, GridEdgesAndPositions) {
    // The third case shows the rounding: (420 - 3 * 5) / 4 = 101.25, which becomes 101.
    const std::tuple<double, int, double> cases[] = {{375, 4, 90}, {375, 3, 121}, {420, 4, 101}};
    for (const auto& [width, columns, edge] : cases) {
        PickerController controller(PhotoLibrary::shared());
        controller.configure.numberOfColumn = columns;
        // True means that the width was usable and the items have a size.
        EXPECT_TRUE(controller.sizeGridItems(width));
        EXPECT_EQ(controller.thumbnailSize(), QSizeF(edge, edge)) << width << " " << columns;
        // The items follow the width of the panel, narrower and wider.
        EXPECT_TRUE(controller.sizeGridItems(width * 2));
        EXPECT_EQ(controller.thumbnailSize().width(), gridItemEdge(width * 2, columns, 5));
        EXPECT_TRUE(controller.sizeGridItems(width));
        EXPECT_EQ(controller.thumbnailSize().width(), edge);
    }
    // A short, wide grid takes more columns, its items no higher than the grid; a tall one keeps
    // the configured number.
    const std::tuple<double, int, double> shortGrids[] = {{1090, 9, 130}, {1090, 4, 1000}};
    // With four columns of 1090 an item is 268 high, too much for a grid of 130. Eight columns
    // still give 131 and nine give 116, so nine is the first number that fits. In a grid of 1000
    // the 268 fits and the four columns stay.
    for (const auto& [width, columns, height] : shortGrids) {
        PickerController controller(PhotoLibrary::shared());
        controller.configure.numberOfColumn = 4;
        EXPECT_TRUE(controller.sizeGridItems(width, height));
        EXPECT_EQ(controller.gridColumns(), columns) << width << " x " << height;
        EXPECT_EQ(controller.thumbnailSize().width(), gridItemEdge(width, columns, 5));
        EXPECT_LE(controller.thumbnailSize().height(), height);
    }
    PickerController none(PhotoLibrary::shared());
    // A width of 0, before the panel is laid out, is refused and not turned into a size.
    EXPECT_FALSE(none.sizeGridItems(0));  // retried at the next layout
    EXPECT_EQ(none.itemCount(), 0);       // no album: no items
}

// Takes the same selection path twice, once with numbered badges and a limit and once with single
// selection, including what the delegate is told.
TEST(PickerController, SelectionBadgesSingleModeMaximumAndHandOffs) {
    const auto* fixture = photofixtures::sharedFixtureLibrary();
    ASSERT_TRUE(fixture);
    {
        // Numbered selection with a limit of two.
        VXPhotosPickerConfigure configure;
        configure.maxSelectedAssets = 2;
        Picker picker(*fixture, configure);
        ASSERT_TRUE(picker.start());
        const IndexPath beach = picker.at("beach.jpg"), clip = picker.at("clip.mp4"),
                        old = picker.at("old.jpg");
        // The clip is the newest file and leads the album; the camera cell in front pushes it to
        // item 1.
        EXPECT_EQ(clip, (IndexPath{0, 1}));  // after the camera cell
        picker.controller.selectItem(beach);
        picker.controller.selectItem(clip);
        picker.controller.selectItem(old);  // the limit: nothing
        // The tap beyond the limit selects nothing, and the delegate does not hear of it.
        EXPECT_EQ(picker.recorder.selected, (std::vector<QString>{"beach.jpg", "clip.mp4"}));
        EXPECT_EQ(picker.controller.cell(clip).order, 2);
        EXPECT_FALSE(picker.controller.cell(old).selected);
        // Deselecting renumbers the remaining assets, and the controller asks the screen which
        // cells are visible to know whose badges to redraw.
        picker.screen.visible = {beach, clip, old};
        picker.controller.selectItem(beach);  // deselect: clip becomes 1, badges redrawn
        EXPECT_FALSE(picker.controller.cell(beach).selected);
        EXPECT_EQ(picker.controller.cell(clip).order, 1);
        EXPECT_NE(
            std::find(picker.screen.reloadedItems.begin(), picker.screen.reloadedItems.end(), clip),
            picker.screen.reloadedItems.end());
        picker.controller.selectItem(old);
        // The deselected photo freed a place under the limit, so the file refused before now gets
        // in as number two.
        EXPECT_EQ(picker.controller.cell(old).order, 2);
        // Five taps, five pops: the refused tap and the deselecting one animate their cells too.
        EXPECT_EQ(picker.screen.popped.size(), 5u);
        picker.controller.doneButtonTap();
        picker.controller.cancelButtonTap();
        // Done hands over both assets in one call. Neither done nor cancel empties the selection.
        EXPECT_EQ(picker.recorder.finished, std::vector<size_t>{2});
        EXPECT_EQ(picker.recorder.cancels, 1);
        EXPECT_EQ(picker.controller.selection().selectedAssets().size(), 2u);  // kept
        const auto video = picker.controller.cell(clip);
        EXPECT_TRUE(video.showsDuration);
        EXPECT_EQ(video.durationText, "0:01");
        EXPECT_FALSE(picker.controller.cell(beach).showsDuration);
        EXPECT_TRUE(picker.controller.cell({0, 0}).isCamera);
    }
    {
        // The editor's single selection: a pick replaces the last one.
        Picker picker(*fixture);
        ASSERT_TRUE(picker.start());
        const IndexPath beach = picker.at("beach.jpg"), clip = picker.at("clip.mp4");
        EXPECT_EQ(clip, (IndexPath{0, 0}));  // no camera cell
        picker.controller.selectItem(beach);
        picker.controller.selectItem(clip);
        // Both picks are reported, although the second one pushed the first out of the selection.
        EXPECT_EQ(picker.recorder.selected, (std::vector<QString>{"beach.jpg", "clip.mp4"}));
        ASSERT_EQ(picker.controller.selection().selectedAssets().size(), 1u);
        // The replacement takes number 1 again, as the earlier pick is gone before the new one is
        // numbered.
        EXPECT_EQ(picker.controller.cell(clip).order, 1);
        EXPECT_FALSE(picker.controller.cell(beach).selected);
        picker.controller.selectItem(clip);  // deselects, reports nothing
        EXPECT_TRUE(picker.controller.selection().selectedAssets().empty());
        EXPECT_EQ(picker.recorder.selected.size(), 2u);
        picker.controller.doneButtonTap();
        // Done with an empty selection still calls the delegate, with an empty list.
        EXPECT_EQ(picker.recorder.finished, std::vector<size_t>{0});
    }
}

// A request belongs to a position, and after an album switch the same position stands for another
// file. This test holds on to both request numbers to tell them apart.
TEST(PickerController, ThumbnailsArriveAndLateOnesAreDroppedAfterAnAlbumSwitch) {
    const auto* fixture = photofixtures::sharedFixtureLibrary();
    ASSERT_TRUE(fixture);
    Picker picker(*fixture);
    ASSERT_TRUE(picker.start());
    // Gives the items their size, 90 for four columns of 375, before pictures of that size are
    // asked for.
    ASSERT_TRUE(picker.controller.sizeGridItems(375));
    const IndexPath first{0, 0};
    // Plays the view showing a cell: the controller starts a request and records its number under
    // the position.
    picker.controller.willDisplay(first);
    const auto oldRequest = picker.controller.requestIDs().request(first);
    ASSERT_TRUE(oldRequest);
    // The user switches before the picture comes: the new album's cell must not get it.
    picker.controller.selectAlbum(picker.albumRow("Holiday"));
    // The switch drops the recorded requests, so a late picture for the old album finds no entry
    // to match.
    EXPECT_FALSE(picker.controller.requestIDs().request(first));
    picker.controller.willDisplay(first);
    const auto newRequest = picker.controller.requestIDs().request(first);
    ASSERT_TRUE(newRequest);
    // A number of its own for the new request is what lets a late delivery of the old one be
    // recognised.
    EXPECT_NE(*newRequest, *oldRequest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.controller.cell(first).image.isNull(); }));
    EXPECT_FALSE(picker.controller.requestIDs().request(first));  // final delivery ends it
    const QImage shown = picker.controller.cell(first).image;
    // Time in which the old album's picture, had it not been dropped, would replace the shown one.
    QTest::qWait(100);
    EXPECT_EQ(picker.controller.cell(first).image, shown);
    // Back in the roll, the first cell (clip.mp4) has no picture until it asks for one.
    picker.controller.selectAlbum(0);
    EXPECT_TRUE(picker.controller.cell(first).image.isNull());

    // A cell that leaves the screen cancels its request: nothing arrives for it.
    const IndexPath second{0, 2};  // phone.mov: never shown yet
    picker.controller.willDisplay(second);
    // Nothing runs the event loop between showing and hiding the cell, so the request is still
    // open when it is cancelled.
    picker.controller.endDisplaying(second);
    EXPECT_FALSE(picker.controller.requestIDs().request(second));
    QTest::qWait(200);
    EXPECT_TRUE(picker.controller.cell(second).image.isNull());
}

TEST(PickerGrid, DeliveriesMatchTheirOwnRequest) {
    // Unlike the shorter accept, the one used here also takes the request's number, since a
    // position can have had several requests in turn. A number that does not match is refused and
    // leaves the current entry alone.
    ThumbnailRequests requests;
    requests.record({0, 3}, 5);
    EXPECT_FALSE(requests.accept({0, 3}, 4, true));  // an older request of the position
    EXPECT_TRUE(requests.request({0, 3}));
    EXPECT_TRUE(requests.accept({0, 3}, 5, false));  // interim: the entry stays
    EXPECT_TRUE(requests.accept({0, 3}, 5, true));
    EXPECT_FALSE(requests.accept({0, 3}, 5, true));  // ended
}

// Covers the two ways a change reaches the grid: an insertion is animated as a batch, while the
// loss of a selected file reloads the grid and shortens the selection.
TEST(PickerController, LibraryChangesInsertAndDropTheSelection) {
    photofixtures::FixtureLibrary fixture;
    ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
    Picker picker(fixture);
    ASSERT_TRUE(picker.start());
    const int before = picker.controller.itemCount();
    // The clip previews in the first cell; the insertion moves it, so the preview stops.
    picker.screen.visible = {picker.at("clip.mp4")};
    picker.controller.autoplayVisibleVideo();
    // The request is recorded at once, before its movie has arrived.
    ASSERT_TRUE(picker.controller.playRequestID());
    // A new newest photo in the focused roll: an animated insertion at the top.
    ASSERT_TRUE(
        photofixtures::writeFile(fixture.path("Pictures/Holiday/new-today.jpg"),
                                 photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}),
                                                             1, "2023:01:01 00:00:00"),
                                 QDateTime(QDate(2020, 1, 1), QTime(12, 0))));
    // Looks at the folders now, without waiting for a change to be noticed; the checks right below
    // rely on its effects being there on return. The new photo's capture date is 2023 and its file
    // time 2020, so its place at the top comes from the capture date.
    picker.library.rescanNow();
    ASSERT_EQ(picker.screen.batches.size(), 1u);
    EXPECT_EQ(picker.screen.batches[0].inserted, (std::vector<IndexPath>{{0, 0}}));
    EXPECT_EQ(picker.controller.itemCount(), before + 1);
    EXPECT_EQ(picker.controller.cell({0, 0}).asset->originalFilename(), "new-today.jpg");
    // The clip has moved from item 0 to item 1, and a preview bound to item 0 would now play over
    // the new photo.
    EXPECT_FALSE(picker.controller.playRequestID());
    EXPECT_FALSE(picker.screen.previewsStopped.empty());
    // The count in the album list has to follow as well, not just the grid.
    EXPECT_EQ(picker.controller.albumRow(0).countText, QString::number(before + 1));

    // A selected photo deleted elsewhere leaves the selection, renumbered; the grid reloads.
    VXPhotosPickerConfigure numbered;
    // A second picker with the default configuration, which has the camera cell and numbers
    // several picks.
    Picker many(fixture, numbered);
    ASSERT_TRUE(many.start());
    many.controller.selectItem(many.at("beach.jpg"));
    many.controller.selectItem(many.at("clip.mp4"));
    // Loading has already reloaded the grid, so just an increase over this count tells of the
    // deletion.
    const int reloads = many.screen.reloads;
    ASSERT_TRUE(QFile::remove(fixture.path("Pictures/Holiday/beach.jpg")));
    many.library.rescanNow();
    EXPECT_GT(many.screen.reloads, reloads);
    ASSERT_EQ(many.controller.selection().selectedAssets().size(), 1u);
    EXPECT_EQ(many.controller.selection().selectedAssets()[0].phAsset->originalFilename(),
              "clip.mp4");
    // The clip was number two and moves up to 1 when the beach photo leaves.
    EXPECT_EQ(many.controller.cell(many.at("clip.mp4")).order, 1);
}

// Changes that also change the album list: the grid in focus follows the library all the same.
TEST(PickerController, TheFocusedGridFollowsChangesThatAlsoChangeTheAlbumList) {
    // Dated 2023, later than the fixture's files, so it has to come first in the roll.
    const QByteArray newest = photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}), 1,
                                                          "2023:01:01 00:00:00");
    // One kind of change on disk and what the grid should show after it. The change returns
    // whether the file operation itself worked, so a failed setup is not taken for a wrong grid.
    struct Case {
        const char* name;
        QString focus;  // the album shown when the change comes
        std::function<bool(const photofixtures::FixtureLibrary&)> change;
        QString title;                // the grid's album afterwards
        std::vector<QString> absent;  // no cell shows these
        QString first;                // the first cell's file
    };
    // The first change empties a folder and so removes its album, the second adds an album, and
    // the third replaces the one in focus. In the last case the shown album no longer exists, and
    // the focus falls back to the camera roll.
    const Case cases[] = {
        {"the last file of a folder deleted",
         "Camera Roll",
         [](const auto& f) {
             return QFile::remove(f.path("Pictures/Screenshots/Screenshot 1.png"));
         },
         "Camera Roll",
         {"Screenshot 1.png"},
         "clip.mp4"},
        {"a new folder with the newest photo",
         "Camera Roll",
         [&](const auto& f) {
             return photofixtures::writeFile(f.path("Pictures/Party/cake.jpg"), newest);
         },
         "Camera Roll",
         {},
         "cake.jpg"},
        {"the folder shown renamed",
         "Holiday",
         [](const auto& f) {
             return QDir().rename(f.path("Pictures/Holiday"), f.path("Pictures/Trip"));
         },
         "Camera Roll",
         {},
         "clip.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        photofixtures::FixtureLibrary fixture;
        ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
        Picker picker(fixture);
        ASSERT_TRUE(picker.start());
        picker.controller.selectAlbum(picker.albumRow(c.focus));
        // The files about to vanish are selected first, so that their leaving the selection can be
        // checked too. Single selection holds one at most, so it must end up empty.
        for (const QString& gone : c.absent) picker.controller.selectItem(picker.at(gone));
        // The album list is open when the change comes: it stays open.
        picker.controller.titleTap();
        ASSERT_TRUE(picker.screen.popupShown);
        // Opening the popup has already added an animation. An unchanged number later shows that
        // the popup was not closed and opened again in between.
        const size_t animations = picker.screen.popupAnimations.size();
        picker.screen.albumRowsReloaded.clear();
        ASSERT_TRUE(c.change(fixture));
        picker.library.rescanNow();
        // Reads the grid as the view would, through row positions and cells, and not from the
        // album behind it. A cell without an asset gives an empty name, which would make the
        // comparison fail.
        const auto names = [&] {
            std::vector<QString> shown;
            for (int row = 0; row < picker.controller.itemCount(); ++row) {
                const auto cell = picker.controller.cell(picker.controller.pathForRow(row));
                shown.push_back(cell.asset ? cell.asset->originalFilename() : QString());
            }
            return shown;
        };
        // Every cell shows what the library holds: the same files as the album fetched anew.
        const auto expected = [&] {
            // Looked up on each call, because the album's row can change while the list is
            // loading. An album not yet listed gives an empty result, and the polling goes on.
            const int row = picker.albumRow(c.title);
            if (row < 0) return std::vector<QString>{};
            std::vector<QString> files;
            const auto& album = picker.controller.albums().collections()[row];
            // The same fetch options as the grid's give the same filter and order, so the two
            // lists can be compared name by name.
            for (const auto& asset : picker.library
                                         .fetchAssets(*album.phAssetCollection,
                                                      picker.controller.configure.fetchOptions())
                                         .objects())
                files.push_back(asset->originalFilename());
            return files;
        };
        // The list loads after the rescan returns, so the conditions are polled until all of them
        // hold together. The check for a filled grid keeps two empty lists from passing as equal.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return picker.screen.title == c.title && !names().empty() &&
                       names() == expected() && names().front() == c.first;
            },
            5000))
            << names().size() << " cells, " << expected().size() << " in the library";
        const std::vector<QString> shown = names();
        for (const QString& gone : c.absent) {
            EXPECT_EQ(std::count(shown.begin(), shown.end(), gone), 0) << gone.toStdString();
            EXPECT_TRUE(picker.controller.selection().selectedAssets().empty());
        }
        EXPECT_EQ(picker.controller.albums().focusedCollection()->title, c.title);
        EXPECT_TRUE(picker.screen.popupShown);
        EXPECT_EQ(picker.screen.popupAnimations.size(), animations);
        // A reference, so the polling below sees rows recorded after this line.
        const auto& rows = picker.screen.albumRowsReloaded;
        // -1 stands for a reload of all rows, which is needed here because albums were added or
        // removed. It may come later than the grid's update.
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::count(rows.begin(), rows.end(), -1) > 0; }))
            << "the rows are filled anew";
    }
}

// The album list's covers are the albums' first files as they are now: a cover whose file
// changed is asked for again, while the list stays open.
TEST(PickerController, AnAlbumCoverFollowsItsFile) {
    photofixtures::FixtureLibrary fixture;
    ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
    Picker picker(fixture);
    ASSERT_TRUE(picker.start());
    picker.controller.titleTap();
    const int holiday = picker.albumRow("Holiday");
    ASSERT_GT(holiday, 0);
    const auto cover = picker.controller.albumRow(holiday).cover;
    ASSERT_EQ(cover->originalFilename(), "turned.jpg");
    // Cover pictures arrive apart from their rows, through setAlbumCover. Reading the map with
    // brackets adds a null image where there is none, so a missing cover and an empty one look the
    // same here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.screen.covers[holiday].isNull(); }));

    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Set by hand, so that the changed file can be recognised exactly by its modification date
    // further down.
    const QDateTime rewritten(QDate(2024, 1, 1), QTime(12, 0));
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/turned.jpg"),
                                         photofixtures::jpegWithExif(red, 1, "2021:03:03 12:00:00"),
                                         rewritten));
    picker.screen.albumRowsReloaded.clear();
    // Emptied so that the old row and picture cannot satisfy the checks that follow.
    picker.screen.covers.clear();
    picker.library.rescanNow();
    const auto& reloaded = picker.screen.albumRowsReloaded;
    // Reloading just this row or the whole list will do; both make the view fill the row again.
    EXPECT_TRUE(std::count(reloaded.begin(), reloaded.end(), holiday) ||
                std::count(reloaded.begin(), reloaded.end(), -1));
    // The row, filled again, shows the file's new picture.
    const auto now = picker.controller.albumRow(holiday).cover;
    EXPECT_EQ(now->modificationDate, rewritten);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.screen.covers[holiday].isNull(); }));
    const QImage shown = picker.screen.covers[holiday];
    // JPEG does not keep colours exactly, so the centre is tested for being clearly red and not
    // for one value.
    EXPECT_GT(shown.pixelColor(shown.rect().center()).red(), 200);
    EXPECT_LT(shown.pixelColor(shown.rect().center()).green(), 60);
    EXPECT_TRUE(picker.screen.popupShown);
}

// A photo rewritten in place is a new picture: its cell asks for a new thumbnail.
TEST(PickerController, ARewrittenPhotoGetsANewThumbnail) {
    photofixtures::FixtureLibrary fixture;
    ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
    Picker picker(fixture);
    ASSERT_TRUE(picker.start());
    ASSERT_TRUE(picker.controller.sizeGridItems(375));
    const IndexPath beach = picker.at("beach.jpg");
    // Tells the controller that the cell is on screen, which is where a changed file needs its new
    // picture straight away.
    picker.screen.visible = {beach};
    picker.controller.willDisplay(beach);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.controller.cell(beach).image.isNull(); }));
    // Kept for comparison: the cell has a picture both before and after, so a check for a non-null
    // image alone would not show the change.
    const QImage before = picker.controller.cell(beach).image;

    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/beach.jpg"),
                                         photofixtures::jpegWithExif(red, 1, "2021:03:02 10:00:00"),
                                         QDateTime(QDate(2024, 1, 1), QTime(12, 0))));
    picker.library.rescanNow();
    // The cell may be empty for a while or still hold the old picture, so both states are waited
    // out. The test does not show the cell again itself; the new request has to come from the
    // controller.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QImage now = picker.controller.cell(beach).image;
        return !now.isNull() && now != before;
    })) << "the old thumbnail stayed";
    const QColor centre = picker.controller.cell(beach).image.pixelColor(
        picker.controller.cell(beach).image.rect().center());
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
}

// The focused album exists twice, as the focus and as an entry in the list, and the list can lose
// its entry. An update must then reach the focus without landing on another album's row.
TEST(PickerController, FocusedAlbumIsWrittenBackOnlyWhereListed) {
    PickerAlbums albums;
    const auto make = [](const QString& id) {
        auto collection = std::make_shared<AssetCollection>();
        collection->localIdentifier = id;
        collection->localizedTitle = id;
        return VXAssetsCollection(collection);
    };
    albums.allCollectionsLoaded({make("A"), make("B")});
    albums.allCollectionsLoaded({make("B")});  // A stays focused, no longer listed
    EXPECT_EQ(albums.focusedCollection()->localIdentifier, "A");
    // The entry is matched by album and not by a remembered row: A was at row 0, where B now
    // stands, and a write to that row would replace B.
    albums.updateFocusedFetchResult(FetchResult<Asset>({std::make_shared<Asset>()}));
    ASSERT_EQ(albums.collections().size(), 1u);
    EXPECT_EQ(albums.collections()[0].localIdentifier, "B");  // not overwritten with A
    // The camera cell offset follows the album's own flag, whatever its place in the list.
    VXPhotosPickerConfigure configure;
    // The configuration asks for a camera cell by default, yet the offset is 0, because the album
    // in focus does not carry the flag.
    EXPECT_EQ(libraryChangeItemOffset(albums, configure), 0);
}

TEST(PickerController, VideoPreviewOnRestAndLatePreviewsCancelled) {
    const auto* fixture = photofixtures::sharedFixtureLibrary();
    ASSERT_TRUE(fixture);
    Picker picker(*fixture);
    ASSERT_TRUE(picker.start());
    const IndexPath clip = picker.at("clip.mp4"), phone = picker.at("phone.mov"),
                    beach = picker.at("beach.jpg");
    picker.screen.visible = {beach};
    picker.controller.autoplayVisibleVideo();  // no video visible
    EXPECT_FALSE(picker.controller.playRequestID());
    // Two videos visible, the lower one selected: that one plays.
    picker.controller.selectItem(phone);
    // The order of the visible items is mixed on purpose: the selected video wins over the one
    // higher up in the grid.
    picker.screen.visible = {phone, beach, clip};
    picker.controller.autoplayVisibleVideo();
    ASSERT_TRUE(picker.controller.playRequestID());
    EXPECT_EQ(picker.controller.playRequestID()->indexPath, phone);
    // The movie is fetched after the request is recorded, so playing starts later than the call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.screen.previewsPlayed.empty(); }));
    EXPECT_EQ(picker.screen.previewsPlayed.back(), phone);
    picker.controller.autoplayVisibleVideo();  // while one plays: nothing new
    EXPECT_EQ(picker.screen.previewsPlayed.size(), 1u);
    // Deselecting the playing item stops it.
    picker.controller.selectItem(phone);
    EXPECT_FALSE(picker.controller.playRequestID());
    EXPECT_EQ(picker.screen.previewsStopped.back(), phone);
    // A preview stopped before its movie arrives never plays.
    picker.screen.visible = {clip};
    picker.controller.autoplayVisibleVideo();
    ASSERT_TRUE(picker.controller.playRequestID());
    // Stopping clears the request, so the movie arriving for it finds nothing to match.
    picker.controller.stopPreviewPlayback();
    QTest::qWait(300);
    // Still the one preview of phone.mov from before; the wait gave the clip's movie time to
    // arrive.
    EXPECT_EQ(picker.screen.previewsPlayed.size(), 1u);
    // With autoPlay off nothing starts.
    picker.controller.configure.autoPlay = false;
    picker.controller.autoplayVisibleVideo();
    EXPECT_FALSE(picker.controller.playRequestID());
}

// The menu holds one action, whose title follows the item's state and which does what a tap does.
TEST(PickerController, ContextMenuOnlyWithPreviews) {
    const auto* fixture = photofixtures::sharedFixtureLibrary();
    ASSERT_TRUE(fixture);
    Picker picker(*fixture);
    ASSERT_TRUE(picker.start());
    const IndexPath beach = picker.at("beach.jpg");
    EXPECT_FALSE(picker.controller.contextMenu(beach));  // the editor's configuration
    // Read at the moment of asking, so switching it on takes effect without loading again.
    picker.controller.configure.previewAtForceTouch = true;
    ASSERT_TRUE(picker.controller.contextMenu(beach));
    EXPECT_EQ(picker.controller.contextMenu(beach)->title, "Select");
    picker.controller.contextMenuAction(beach);
    EXPECT_EQ(picker.controller.contextMenu(beach)->title, "Deselect");
    // Selecting through the menu reaches the delegate just as a tap would.
    EXPECT_EQ(picker.recorder.selected, std::vector<QString>{"beach.jpg"});
}

// The notice names the kind, not the single file, and is given once however often the list is
// loaded.
TEST(PickerController, KindsOfFilesItCannotShowAreToldOnce) {
    photofixtures::FixtureLibrary fixture;
    ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/phone.avif"), "...."));
    Picker picker(fixture);
    // In the expected text, U+2068 opens and U+2069 closes a directional isolate, which keeps a
    // Latin name from disturbing the order of a right-to-left sentence around it.
    ASSERT_TRUE(picker.start());
    // The kind keeps its own direction inside the sentence.
    EXPECT_EQ(
        picker.screen.notice,
        QString::fromUtf8("\u2068AVIF\u2069 files are left out: this computer cannot read them."));
    // A new album makes the list load again; the notice is not given again.
    ASSERT_TRUE(
        photofixtures::writeFile(fixture.path("Pictures/Party/cake.jpg"),
                                 photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}),
                                                             1, "2022:01:01 00:00:00"),
                                 QDateTime(QDate(2020, 1, 1), QTime(12, 0))));
    // Waiting for a further sizing proves that the list really was loaded again before the notices
    // are counted.
    const int fits = picker.screen.fits;
    picker.library.rescanNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.screen.fits > fits; }, 10000));
    EXPECT_EQ(picker.screen.notices, 1);
}

// Cuts one file of each kind in half, checks that none is listed and that the notice names them,
// then restores all but one to see both follow.
TEST(PickerController, FilesLeftCutShortOfEveryKindAreNamedAndNeverListed) {
    photofixtures::FixtureLibrary fixture;
    ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
    // An old file time matters because a file changed just now could still be in the middle of
    // being written.
    const QDateTime past(QDate(2020, 1, 1), QTime(12, 0));  // long settled
    const QImage picture = photofixtures::markedPicture({320, 240});
    // Encodes the picture into memory, so that it can be cut before anything reaches the library's
    // folders.
    const auto encoded = [&](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        return bytes;
    };
    // The whole bytes are kept, as the second half of the test writes them back.
    struct Kind {
        QString file;
        QByteArray whole;
    };
    // The order of this list is the order expected of the library's answer and of the names in the
    // notice, so a new kind has to go in at its sorted place.
    std::vector<Kind> kinds = {
        {"Pictures/Cut/a.png", encoded("PNG")},
        {"Pictures/Cut/b.jpg", photofixtures::jpegWithExif(picture, 1, "2021:03:05 10:00:00")},
        {"Pictures/Cut/c.tiff", encoded("TIFF")},
    };
    // HEIC takes part just where this computer can write it, so the number of files varies and the
    // expected text is computed from it.
    if (const QByteArray heic = photofixtures::heicWithExif(picture, 1, {}); !heic.isEmpty())
        kinds.push_back({"Pictures/Cut/d.heic", heic});
    // The movies are first made whole at their final place and read back; the loop below then
    // overwrites them with their first halves.
    for (const char* movie : {"Videos/e.mp4", "Videos/f.mov", "Videos/g.mkv", "Videos/h.webm"}) {
        const QString path = fixture.path(movie);
        ASSERT_TRUE(photofixtures::makeMovie(path, {})) << movie;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        kinds.push_back({movie, file.readAll()});
    }
    for (const Kind& kind : kinds)
        ASSERT_TRUE(photofixtures::writeFile(fixture.path(kind.file),
                                             kind.whole.left(kind.whole.size() / 2), past));
    Picker picker(fixture);
    ASSERT_TRUE(picker.start());
    QStringList expected;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.file.toStdString());
        // Local identifiers are canonical paths, so links in the temporary folder's path have to
        // be resolved before comparing.
        const QString path = QFileInfo(fixture.path(kind.file)).canonicalFilePath();
        expected.append(path);
        EXPECT_EQ(picker.library.fetchAssetsWithLocalIdentifiers({path}).count(), 0);
    }
    // Joined into one text, so that order and content are checked together and a failure prints
    // both lists. In the notice, three names are followed by the rest as a number: seven files
    // give "and 4 more", and eight, with HEIC, give 5.
    EXPECT_EQ(picker.library.cutShortFiles().join('\n').toStdString(),
              expected.join('\n').toStdString());
    // The first few are named, each in its own direction; the rest counted.
    EXPECT_EQ(picker.screen.notice.toStdString(),
              QString("Files cut short are left out: \u2068a.png\u2069, \u2068b.jpg\u2069, "
                      "\u2068c.tiff\u2069 and %1 more.")
                  .arg(kinds.size() - 3)
                  .toStdString());

    // Once whole, a file is listed and no longer named; the notice follows.
    for (size_t k = 1; k < kinds.size(); ++k)
        ASSERT_TRUE(photofixtures::writeFile(fixture.path(kinds[k].file), kinds[k].whole, past));
    // The loop started at 1, so a.png is the one file still cut short.
    picker.library.rescanNow();
    EXPECT_EQ(picker.library.cutShortFiles(), QStringList{expected[0]});
    // With a single name left, the part that counts the rest disappears from the sentence.
    EXPECT_EQ(picker.screen.notice.toStdString(),
              QString("Files cut short are left out: \u2068a.png\u2069.").toStdString());
    EXPECT_EQ(picker.library.fetchAssetsWithLocalIdentifiers({expected[1]}).count(), 1);
}

// Sets four unusual files side by side: a movie without its index, text named as a picture, half a
// picture, and a whole picture with the wrong ending. Each must end up in the right sentence of
// the notice, or in none.
TEST(PickerController, WholeFilesNoReaderReadsAreNamedApartFromThoseCutShort) {
    photofixtures::FixtureLibrary fixture;
    ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
    const QDateTime past(QDate(2020, 1, 1), QTime(12, 0));
    QFile clip(fixture.path("Videos/clip.mp4"));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    // The movie's data is there but nothing tells where its parts lie, so it counts as unreadable
    // and not as cut short.
    const QByteArray killed = photofixtures::movieWithoutIndex(clip.readAll(), true);
    ASSERT_FALSE(killed.isEmpty());
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Videos/recording.mp4"), killed, past));
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/notes.jpg"),
                                         QByteArray(300, 'x'), past));
    const QByteArray jpeg =
        photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}), 1, {});
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/half.jpg"),
                                         jpeg.left(jpeg.size() / 2), past));
    // A whole picture under another kind's name is no fault of the file.
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/saved.png"), jpeg, past));
    Picker picker(fixture);
    ASSERT_TRUE(picker.start());
    // Each group has a sentence of its own on its own line, with the files cut short first.
    // saved.png appears in neither.
    EXPECT_EQ(picker.screen.notice.toStdString(),
              QString("Files cut short are left out: \u2068half.jpg\u2069.\n"
                      "Files that cannot be read are left out: \u2068notes.jpg\u2069, "
                      "\u2068recording.mp4\u2069.")
                  .toStdString());
    // The JPEG named as PNG is listed like any other picture, so its content decides and not its
    // ending.
    EXPECT_EQ(picker.library.fetchAssetsWithLocalIdentifiers(
                           {QFileInfo(fixture.path("Pictures/Holiday/saved.png")).canonicalFilePath()})
                  .count(),
              1);
}
