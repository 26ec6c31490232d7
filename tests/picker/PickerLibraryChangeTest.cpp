/*
 * Checks what the picker does when photos vanish or appear on disk while it is open. Each test
 * deletes or adds a real file in a library built for that test alone, then asks for a rescan,
 * which calls Picker back before it returns. Picker turns the change into a plan and brings its
 * albums and selection up to date, and the test reads the plan beside the new state. Index paths
 * count the camera cell as item 0, so object n of the roll sits at item n + 1.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "PhotoFixtures.h"
#include "lumvik/picker/PickerLibraryChange.h"

using namespace lumvik;
using namespace platform::photos;

namespace {

// Plays the picker's screen as both delegate and observer, so the loaded list and the later
// changes act on the same albums and selection. Each plan is kept, which lets a test see that one
// rescan gave exactly one.
struct Picker : PhotoLibraryChangeObserver, VXPhotoLibraryDelegate {
    VXPhotoLibrary* library = nullptr;
    PickerAlbums albums;
    PickerSelection selection;
    VXPhotosPickerConfigure configuration;
    std::vector<LibraryChangePlan> plans;
    bool listed = false;
    void cameraRollLoaded(const VXAssetsCollection& c) override { albums.cameraRollLoaded(c); }
    void allCollectionsLoaded(const std::vector<VXAssetsCollection>& l) override {
        albums.allCollectionsLoaded(l);
        listed = true;
    }
    void photoLibraryDidChange(const PhotoLibraryChange& change) override {
        plans.push_back(applyLibraryChange(change, *library, albums, selection, configuration));
    }
};

class PickerLibraryChangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
        photos = std::make_unique<PhotoLibrary>(fixture.roots());
        library = std::make_unique<VXPhotoLibrary>(photos.get());
        picker.library = library.get();
        library->delegate = &picker;
        library->fetchCollection(picker.configuration);
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker.listed; }, 10000));
        // Registered only once the list is in, because a change is applied to albums that must
        // already be loaded.
        photos->registerChangeObserver(&picker);
        // The camera roll, newest first, after the camera cell.
        ASSERT_EQ(picker.albums.focusedCollection()->fetchResult->objectAt(3)->originalFilename(),
                  "beach.jpg");
    }
    // The picker member is declared last and so destroyed first; both pointers to it are cleared
    // while it still exists.
    void TearDown() override {
        photos->unregisterChangeObserver(&picker);
        library->delegate = nullptr;
    }
    photofixtures::FixtureLibrary fixture;
    std::unique_ptr<PhotoLibrary> photos;
    std::unique_ptr<VXPhotoLibrary> library;
    Picker picker;
};

}  // namespace

TEST_F(PickerLibraryChangeTest, DeletingAnUnselectedPhotoAnimatesAfterTheCameraCell) {
    // The selected movie is not the file deleted, so the selection survives and the grid can
    // animate instead of reloading.
    picker.selection.toggle(*picker.albums.focusedCollection()->getVXAsset({0, 1}));  // clip.mp4
    ASSERT_TRUE(QFile::remove(fixture.path("Pictures/Holiday/beach.jpg")));
    photos->rescanNow();
    ASSERT_EQ(picker.plans.size(), 1u);
    // Holiday's count changed: the list is fetched again for the popup, whose rows stay.
    EXPECT_TRUE(picker.plans[0].refetchAlbums);
    EXPECT_EQ(picker.plans[0].action, LibraryChangePlan::Action::batchUpdate);
    EXPECT_EQ(picker.plans[0].deleted, std::vector<IndexPath>({{0, 4}}));
    EXPECT_TRUE(picker.plans[0].inserted.empty());
    EXPECT_EQ(picker.albums.focusedCollection()->fetchResult->count(), 7);
    EXPECT_EQ(picker.albums.collections()[0].fetchResult->count(), 7);  // written back
    EXPECT_EQ(picker.selection.selectedAssets().size(), 1u);
}

TEST_F(PickerLibraryChangeTest, DeletingASelectedPhotoDropsItAndReloads) {
    const auto focused = *picker.albums.focusedCollection();
    // Picked first, so clip.mp4 starts as number 2 and has to move up to 1 when this one is
    // dropped.
    picker.selection.toggle(*focused.getVXAsset({0, 4}));  // beach.jpg
    picker.selection.toggle(*focused.getVXAsset({0, 1}));  // clip.mp4
    ASSERT_TRUE(QFile::remove(fixture.path("Pictures/Holiday/beach.jpg")));
    photos->rescanNow();
    ASSERT_EQ(picker.plans.size(), 1u);
    EXPECT_EQ(picker.plans[0].action, LibraryChangePlan::Action::reloadGrid);
    ASSERT_EQ(picker.selection.selectedAssets().size(), 1u);
    EXPECT_EQ(picker.selection.selectedAssets()[0].phAsset->originalFilename(), "clip.mp4");
    EXPECT_EQ(picker.selection.selectedAssets()[0].selectedOrder, 1);
}

TEST_F(PickerLibraryChangeTest, ANewAlbumRefetchesTheListAndShowsItsPhotoInTheRoll) {
    ASSERT_TRUE(
        photofixtures::writeFile(fixture.path("Pictures/Party/cake.jpg"),
                                 photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}),
                                                             1, "2022:01:01 00:00:00"),
                                 QDateTime(QDate(2020, 1, 1), QTime(12, 0))));
    photos->rescanNow();
    ASSERT_EQ(picker.plans.size(), 1u);
    EXPECT_TRUE(picker.plans[0].refetchAlbums);
    // The roll in focus does not wait for the list: the photo is inserted after clip.mp4.
    EXPECT_EQ(picker.plans[0].action, LibraryChangePlan::Action::batchUpdate);
    // clip.mp4 is object 0 at item 1; the new photo becomes object 1, hence item 2, and the roll
    // grows from 8 to 9.
    EXPECT_EQ(picker.plans[0].inserted, std::vector<IndexPath>({{0, 2}}));
    EXPECT_EQ(picker.albums.focusedCollection()->fetchResult->count(), 9);
}
