#include <gtest/gtest.h>

#include <QTest>

#include "FakePickerScreen.h"
#include "PhotoFixtures.h"
#include "lumvik/picker/widgets/PickerGridView.h"
#include "lumvik/picker/widgets/VXPhotosPickerViewController.h"

using namespace lumvik;
using namespace platform::photos;

namespace {

struct Owner : VXPhotosPickerViewControllerDelegate {
    std::vector<QString> events;
    VXPhotosPickerViewController* dialog = nullptr;
    void didSelectAsset(const VXPHAsset& asset) override {
        events.push_back((dialog->isVisible() ? "shown:" : "closed:") +
                         asset.phAsset->originalFilename());
    }
    void didExceedMaximumNumberOfSelection(VXPhotosPickerViewController*) override {
        events.push_back("limit");
    }
    void handleNoAlbumPermissions(VXPhotosPickerViewController*) override {
        events.push_back("no albums");
    }
    void handleNoCameraPermissions(VXPhotosPickerViewController*) override {
        events.push_back("no camera");
    }
};

struct Dialog {
    Dialog(const VXPhotosPickerConfigure& configure, AuthorizationStatus status)
        : library(photofixtures::sharedFixtureLibrary()->roots()) {
        access.current = status;
        PickerServices services;
        services.library = &library;
        services.access = &access;
        services.camera = &camera;
        dialog = std::make_unique<VXPhotosPickerViewController>(configure, nullptr, services);
        owner.dialog = dialog.get();
        dialog->delegate = &owner;
        dialog->show();
    }
    bool loaded() {
        return QTest::qWaitFor(
            [&] { return dialog->pickerView().collectionView().model()->rowCount() > 0; }, 10000);
    }
    void click(const QString& name) {
        PickerGridView& grid = dialog->pickerView().collectionView();
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            const auto cell = dialog->pickerView().controller().cell(
                dialog->pickerView().controller().pathForRow(row));
            if ((name.isEmpty() && cell.isCamera) ||
                (cell.asset && cell.asset->originalFilename() == name))
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                                  grid.visualRect(grid.model()->index(row, 0)).center());
        }
    }
    PhotoLibrary library;
    pickerfakes::FakeAccess access;
    pickerfakes::FakeCamera camera;
    Owner owner;
    std::unique_ptr<VXPhotosPickerViewController> dialog;
};

}  // namespace

TEST(PickerDialog, SingleSelectionClosesFirstThenReports) {
    ASSERT_TRUE(photofixtures::sharedFixtureLibrary());
    VXPhotosPickerConfigure configure;
    configure.singleSelectedMode = true;
    Dialog dialog(configure, AuthorizationStatus::authorized);
    ASSERT_TRUE(dialog.loaded());
    dialog.click("beach.jpg");
    EXPECT_EQ(dialog.owner.events, std::vector<QString>{"closed:beach.jpg"});
    EXPECT_EQ(dialog.dialog->result(), QDialog::Accepted);
}

TEST(PickerDialog, LimitsAndMissingAccessAreReported) {
    ASSERT_TRUE(photofixtures::sharedFixtureLibrary());
    VXPhotosPickerConfigure configure;
    configure.maxSelectedAssets = 1;
    Dialog dialog(configure, AuthorizationStatus::authorized);
    ASSERT_TRUE(dialog.loaded());
    dialog.click("beach.jpg");
    dialog.click("map.png");
    EXPECT_EQ(dialog.owner.events, (std::vector<QString>{"shown:beach.jpg", "limit"}));
    dialog.owner.events.clear();
    dialog.camera.status = CameraAuthorization::restricted;  // a machine without a camera
    dialog.dialog->pickerView().controller().selection().maxSelectedAssets.reset();
    dialog.click({});
    EXPECT_EQ(dialog.owner.events, std::vector<QString>{"no camera"});
    EXPECT_TRUE(dialog.camera.presented.empty());

    Dialog denied(VXPhotosPickerConfigure(), AuthorizationStatus::denied);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !denied.owner.events.empty(); }, 2000));
    EXPECT_EQ(denied.owner.events, std::vector<QString>{"no albums"});
    EXPECT_TRUE(denied.dialog->pickerView().accessLabel().isVisible());
}
