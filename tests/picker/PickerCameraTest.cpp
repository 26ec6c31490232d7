/*
 * Drives a capture through the real controller and a photo library on fixture folders, with the
 * screen, the photo permission and the camera faked. A tap on the camera cell passes the
 * authorization, the settings and the selection limit before the camera is asked to present. The
 * capture's result then goes back to the controller, which saves the photo or movie and reports
 * through captureHandled whether it joined the selection. The first test captures nothing and
 * shares a fixture library; the second writes files and makes its own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "FakePickerScreen.h"
#include "PhotoFixtures.h"

using namespace lumvik;
using namespace platform::photos;
using namespace pickerfakes;

namespace {

// The controller is declared after everything it is given pointers to. Members are destroyed in
// reverse order, so it goes first and never outlives them.
struct CameraPicker {
    explicit CameraPicker(const photofixtures::FixtureLibrary& fixture)
        : library(fixture.roots()), controller(&library, &access) {
        controller.setScreen(&screen);
        controller.setCamera(&camera);
        controller.startLoading();
        // Waits for both sizings of the popup, for the roll and for the whole list. The outcome is
        // stored because the ASSERT macros cannot be used in a constructor; each test asserts it
        // instead.
        loaded = QTest::qWaitFor([&] { return screen.fits >= 2; }, 10000);
    }
    CaptureResult photo() const {
        CaptureResult result;
        result.kind = CaptureResult::Kind::photo;
        result.photo = photofixtures::markedPicture({64, 48});
        return result;
    }
    PhotoLibrary library;
    FakeAccess access;
    FakeScreen screen;
    FakeCamera camera;
    PickerController controller;
    bool loaded = false;
};

}  // namespace

TEST(PickerCamera, AccessDecidesWhetherTheCaptureScreenShows) {
    const auto* fixture = photofixtures::sharedFixtureLibrary();
    ASSERT_TRUE(fixture);
    CameraPicker picker(*fixture);
    ASSERT_TRUE(picker.loaded);
    const IndexPath camera{0, 0};
    ASSERT_TRUE(picker.controller.cell(camera).isCamera);
    struct Case {
        CameraAuthorization status;
        bool grant;
        bool shown;
    };
    // The answer counts just where the status is still undetermined. The restricted and denied
    // cases would be granted access if they asked, so an empty record shows that their status
    // alone stops them.
    const Case cases[] = {{CameraAuthorization::restricted, true, false},
                          {CameraAuthorization::denied, true, false},
                          {CameraAuthorization::notDetermined, false, false},
                          {CameraAuthorization::notDetermined, true, true},
                          {CameraAuthorization::authorized, true, true}};
    for (const Case& c : cases) {
        picker.camera.presented.clear();
        picker.camera.status = c.status;
        picker.camera.grant = c.grant;
        picker.controller.selectItem(camera);
        // For the refused cases the wait also leaves time in which a wrong presentation would show
        // up.
        QTest::qWait(20);  // an access answer is brought to the GUI thread
        EXPECT_EQ(picker.camera.presented.size(), c.shown ? 1u : 0u) << int(c.status);
    }
    // The last case was authorized, so its settings are still recorded, with both kinds allowed by
    // default.
    ASSERT_FALSE(picker.camera.presented.empty());
    EXPECT_TRUE(picker.camera.presented.back().photos);
    EXPECT_TRUE(picker.camera.presented.back().movies);

    // Neither photos nor movies: nothing to show. At the limit: nothing either.
    picker.camera.presented.clear();
    picker.controller.configure.allowedPhotograph = false;
    picker.controller.configure.allowedVideoRecording = false;
    picker.controller.selectItem(camera);
    EXPECT_TRUE(picker.camera.presented.empty());
    picker.controller.configure.allowedPhotograph = true;
    // A limit of 0 is reached with nothing selected, while an unset limit, restored further down,
    // means there is none.
    picker.controller.selection().maxSelectedAssets = 0;
    picker.controller.selectItem(camera);
    EXPECT_TRUE(picker.camera.presented.empty());
    // A custom camera cell gets the tap itself.
    picker.controller.selection().maxSelectedAssets.reset();
    picker.controller.configure.cameraCellNibSet = NibSet{"Custom", {}};
    picker.controller.selectItem(camera);
    EXPECT_EQ(picker.screen.cameraCellTaps, 1);
    EXPECT_TRUE(picker.camera.presented.empty());
}

TEST(PickerCamera, CapturesAreSavedAndSelected) {
    photofixtures::FixtureLibrary fixture;
    ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture));
    CameraPicker picker(fixture);
    ASSERT_TRUE(picker.loaded);
    QSignalSpy handled(&picker.controller, &PickerController::captureHandled);
    picker.controller.selectItem({0, 0});
    ASSERT_EQ(picker.camera.presented.size(), 1u);

    // A photo, answered from another thread: saved into the capture folder and selected.
    std::thread([&] { picker.camera.finished(picker.photo()); }).join();
    // The join proves just that the callback returned. Saving and the signal need this thread's
    // event loop, which wait runs until the signal comes.
    ASSERT_TRUE(handled.wait(10000));
    EXPECT_TRUE(handled.last().at(0).toBool());
    ASSERT_EQ(picker.controller.selection().selectedAssets().size(), 1u);
    const VXPHAsset captured = picker.controller.selection().selectedAssets()[0];
    EXPECT_TRUE(captured.isSelectedFromCamera);
    EXPECT_EQ(captured.selectedOrder, 1);
    // The new asset is a file in the library's own pictures folder, under Lumvik.
    EXPECT_TRUE(captured.phAsset->path().startsWith(fixture.pictures() + "/Lumvik/"));

    // A movie without a file is skipped; a cancelled capture does nothing.
    CaptureResult noFile;
    noFile.kind = CaptureResult::Kind::movie;
    // Handled before the call returns, as there is no file to save, so the result can be read
    // without waiting.
    picker.controller.captureFinished(noFile);
    EXPECT_FALSE(handled.last().at(0).toBool());
    const int calls = handled.count();
    // A default result stands for a cancelled capture, which must not even emit the signal.
    picker.controller.captureFinished(CaptureResult{});
    EXPECT_EQ(handled.count(), calls);

    // A movie is saved into the videos capture folder; the veto keeps it out of the selection.
    picker.controller.selection().canSelectAsset = [](const AssetPtr&) { return false; };
    // The recording, the capture screen's temporary file, is gone once saved.
    QTemporaryDir recordings;
    // A copy plays the recording, because saving removes the source and the fixture's clip has to
    // stay.
    const QString recording = recordings.filePath("capture-1.mp4");
    ASSERT_TRUE(QFile::copy(fixture.path("Videos/clip.mp4"), recording));
    CaptureResult movie;
    movie.kind = CaptureResult::Kind::movie;
    movie.movieURL = recording;
    picker.controller.captureFinished(movie);
    ASSERT_TRUE(handled.wait(10000));
    // False means not selected, although the movie was saved: its file is in the folder, and the
    // selection still holds just the earlier photo.
    EXPECT_FALSE(handled.last().at(0).toBool());
    EXPECT_EQ(picker.controller.selection().selectedAssets().size(), 1u);
    EXPECT_EQ(QDir(fixture.videos() + "/Lumvik").entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(QFile::exists(recording));
}
