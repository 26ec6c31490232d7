/*
 * Checks the picker's configuration object: its default values, the fetch options built from its
 * settings, the popup's animation time, the keys of its per-collection options and the icons read
 * from the resource folder. No photo library is opened; the tests build configurations and compare
 * fields or results. The last test points the environment variable LUMVIK_RESOURCES at a temporary
 * folder before it constructs the objects that read icons from there, and removes the variable
 * when done.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "lumvik/picker/VXBundle.h"
#include "lumvik/picker/VXPhotosPickerConfigure.h"

using namespace lumvik;
using namespace platform::photos;

TEST(PickerConfigure, DefaultsAndTheEditorsSettings) {
    const VXPhotosPickerConfigure c;
    EXPECT_EQ(c.customLocalizedTitle, (QMap<QString, QString>{{"Camera Roll", "Camera Roll"}}));
    EXPECT_EQ(c.tapHereToChange, QString::fromUtf8("اضغط هنا لإختيار الألبوم"));
    EXPECT_EQ(c.emptyMessage, "No albums");
    EXPECT_EQ(c.selectMessage, "Select");
    EXPECT_EQ(c.deselectMessage, "Deselect");
    EXPECT_TRUE(c.usedCameraButton);
    EXPECT_FALSE(c.usedPrefetch);
    EXPECT_EQ(c.startplayBack, LivePhotoPlaybackStyle::hint);
    EXPECT_TRUE(c.allowedLivePhotos && c.allowedVideo && !c.allowedAlbumCloudShared);
    EXPECT_EQ(c.recordingVideoQuality, CameraVideoQuality::medium);
    EXPECT_EQ(c.numberOfColumn, 3);
    EXPECT_EQ(c.minimumLineSpacing, 5);
    EXPECT_EQ(c.minimumInteritemSpacing, 5);
    // All four must convert to false: several assets may be picked, no limit is set, nothing is
    // grouped and no fetch options of the caller's are kept.
    EXPECT_FALSE(c.singleSelectedMode || c.maxSelectedAssets || c.groupByFetch || c.fetchOption);
    EXPECT_EQ(c.selectedColor, QColor(88, 144, 255));
    EXPECT_EQ(c.cameraBgColor, QColor(221, 223, 226));
    EXPECT_EQ(c.supportedInterfaceOrientations, 2);

    // The defaults fetch newest first with no predicate; the editor's (no live photos) one.
    const FetchOptions plain = c.fetchOptions();
    // The false means not ascending, which is what puts the latest creation date first.
    EXPECT_EQ(plain.sortDescriptors, (std::vector<SortDescriptor>{{"creationDate", false}}));
    EXPECT_FALSE(plain.predicate);
    VXPhotosPickerConfigure editor;
    editor.numberOfColumn = 4;
    editor.singleSelectedMode = true;
    editor.usedCameraButton = false;
    editor.allowedLivePhotos = false;
    // Of the four settings changed above, just the live photo one leaves a trace in the predicate;
    // columns, single selection and the camera button concern the grid and not the fetch.
    EXPECT_EQ(editor.fetchOptions().predicate->format(), "NOT ((mediaSubtype & 8) != 0)");
}

// The kept fetch options serve as the base, and each restricting setting adds one clause to a copy
// of them.
TEST(PickerConfigure, FetchOptionsMergeOnACopyInStepOrder) {
    VXPhotosPickerConfigure c;
    FetchOptions base;
    base.sortDescriptors = {{"modificationDate", true}};
    c.fetchOption = base;
    c.mediaType = MediaType::video;
    c.allowedVideo = false;
    c.allowedLivePhotos = false;
    c.maxVideoDuration = 30;
    // Each step wraps what was there before, so the nesting shows the order: media type, no
    // videos, no live photos, maximum duration. The first two clauses contradict each other, which
    // does not matter here because the text is compared and nothing is fetched.
    const QString expected =
        "(((mediaType == 2) AND (mediaType != 2)) AND (NOT ((mediaSubtype & 8) != 0))) AND "
        "(duration < 30)";
    EXPECT_EQ(c.fetchOptions().predicate->format(), expected);
    // Fetching again gives the same options: nothing piled up on the kept ones.
    EXPECT_EQ(c.fetchOptions().predicate->format(), expected);
    EXPECT_FALSE(c.fetchOption->predicate);
    // A sort order given by the caller replaces the default one by creation date; it is not
    // appended to it.
    EXPECT_EQ(c.fetchOptions().sortDescriptors, base.sortDescriptors);
}

TEST(PickerConfigure, PopupDurationAndCollectionKeys) {
    VXPhotosPickerConfigure c;
    EXPECT_DOUBLE_EQ(c.popupDuration(), 0.1);
    c.popup = {PopupConfigure::animation(0.3), PopupConfigure::animation(0.5)};
    // Two animations of 0.3 and 0.5 seconds give 0.5, not their sum of 0.8.
    EXPECT_DOUBLE_EQ(c.popupDuration(), 0.5);

    const auto albums = FetchCollectionType::assetCollections(CollectionType::album);
    const auto smart = FetchCollectionType::assetCollections(CollectionType::smartAlbum);
    const auto top = FetchCollectionType::topLevelUserCollections();
    // Keys differ by kind and, for asset collections, also by collection type. The text shows the
    // same: the kind's name, followed by the type's number where there is one.
    EXPECT_FALSE(albums == smart);
    EXPECT_FALSE(albums == top);
    EXPECT_EQ(albums.text(), "assetCollections1");
    EXPECT_EQ(top.text(), "topLevelUserCollections");
    c.fetchCollectionOption.insert(albums, FetchOptions{});
    c.fetchCollectionOption.insert(smart, FetchOptions{});
    c.fetchCollectionOption.insert(top, FetchOptions{});
    // Inserting an equal key would replace the earlier entry, so a size of three proves that the
    // keys are distinct.
    EXPECT_EQ(c.fetchCollectionOption.size(), 3);
}

TEST(PickerConfigure, IconsComeFromThePickersImageFolderWhenShipped) {
    QTemporaryDir resources;
    qputenv("LUMVIK_RESOURCES", resources.path().toUtf8());
    // Icons are read while the configuration is constructed, so the variable has to be set first.
    // A folder without pictures gives null icons and no failure.
    EXPECT_TRUE(VXPhotosPickerConfigure().cameraIcon.isNull());
    EXPECT_EQ(VXBundle::resourceBundle(), resources.path());  // no picker folder: the resources

    // Two folders take part: the icon is found in the first, while resourceBundle reports the
    // second.
    QDir(resources.path()).mkpath("VXPhotoPickerController.bundle");
    QDir(resources.path()).mkpath("VXPhotoPicker.bundle");
    QImage icon(24, 24, QImage::Format_ARGB32);
    icon.fill(Qt::black);
    ASSERT_TRUE(icon.save(resources.path() + "/VXPhotoPickerController.bundle/camera.png"));
    const VXPhotosPickerConfigure c;
    EXPECT_EQ(c.cameraIcon.size(), QSize(24, 24));
    EXPECT_TRUE(c.videoIcon.isNull());
    EXPECT_TRUE(VXBundle::imageNamed("../camera").isNull());
    EXPECT_EQ(VXBundle::resourceBundle(), resources.path() + "/VXPhotoPicker.bundle");
    // The environment belongs to the whole process, so later tests would otherwise look in a
    // folder that is deleted with this test.
    qunsetenv("LUMVIK_RESOURCES");
}
