/*
 * Drives picker dialogs over a fixture photo library and checks the exact order in which the
 * delegate, the log delegate and the closures hear of selection, Done, cancel and missing access.
 * Both recorders append short strings to one shared vector, so a single comparison covers what was
 * reported and when. The Dialog helper wires the fakes and recorders to a dialog and shows it.
 * Tests that click wait for its rows first, because a click on an empty grid finds no cell. Where
 * a test goes on to a second phase, it clears the vector to compare that phase alone.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "FakePickerScreen.h"
#include "PhotoFixtures.h"
#include "lumvik/picker/widgets/PickerGridView.h"
#include "lumvik/picker/widgets/VXAlbumPopView.h"
#include "lumvik/picker/widgets/VXPhotosPickerViewController.h"

using namespace lumvik;
using namespace platform::photos;

namespace {

// Turns each delegate callback into one string. The dialog pointer has to be set before the first
// selection arrives, since didSelectAsset dereferences it.
struct Owner : VXPhotosPickerViewControllerDelegate {
    std::vector<QString> events;
    VXPhotosPickerViewController* dialog = nullptr;
    void didSelectAsset(const VXPHAsset& asset) override {
        // The prefix freezes the dialog's visibility at the moment of the call, so a test can tell
        // a report made before closing from one made after it.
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
    bool canSelectAsset(const AssetPtr&) override {
        // Leaves a trace of the question itself. The answer is yes, so when a pick is refused in
        // these tests, the reason is the limit or the veto closure.
        events.push_back("asked");
        return true;
    }
    void didCancel() override { events.push_back("cancel"); }
    void didDismiss() override { events.push_back("dismissed"); }
    void finishWithVXPHAssets(const std::vector<VXPHAsset>& assets) override {
        events.push_back(QStringLiteral("done:%1").arg(assets.size()));
    }
};

// Writes what the dialog tells its log into the owner's events, in the same order.
struct Log : VXPhotosPickerLogDelegate {
    // Points into the Owner's vector and is dereferenced without a check, so it has to be set
    // before the dialog can log.
    std::vector<QString>* events = nullptr;
    void cameraCellTapped(VXPhotosPickerViewController*) override {
        events->push_back("log camera");
    }
    void assetSelected(VXPhotosPickerViewController*, int row) override {
        events->push_back(QStringLiteral("log select %1").arg(row));
    }
    void assetDeselected(VXPhotosPickerViewController*, int row) override {
        events->push_back(QStringLiteral("log deselect %1").arg(row));
    }
    void albumSelected(VXPhotosPickerViewController*, const QString& title, int row) override {
        events->push_back(QStringLiteral("log album %1 %2").arg(title).arg(row));
    }
};

// One dialog with all that it refers to: library, fakes and recorders. The custom flag picks the
// subclass whose customAction() the last test calls.
struct Dialog {
    Dialog(const VXPhotosPickerConfigure& configure, AuthorizationStatus status,
           bool custom = false)
        : library(photofixtures::sharedFixtureLibrary()->roots()) {
        // Set before the dialog is built, so no reading of the status can come before the value
        // the test asked for.
        access.current = status;
        PickerServices services;
        services.library = &library;
        services.access = &access;
        services.camera = &camera;
        if (custom)
            dialog =
                std::make_unique<CustomPhotoPickerViewController>(configure, nullptr, services);
        else
            dialog = std::make_unique<VXPhotosPickerViewController>(configure, nullptr, services);
        // The recorders are connected before show(), so whatever is reported from showing onwards
        // lands in events.
        owner.dialog = dialog.get();
        dialog->delegate = &owner;
        log.events = &owner.events;
        dialog->logDelegate = &log;
        dialog->show();
    }
    // Searches by file name, as tests know names and not positions. Cells without an asset, such
    // as the camera cell, are passed over; an unknown name gives -1.
    int rowOf(const QString& name) {
        PickerController& controller = dialog->pickerView().controller();
        for (int row = 0; row < controller.itemCount(); ++row) {
            const auto cell = controller.cell(controller.pathForRow(row));
            if (cell.asset && cell.asset->originalFilename() == name) return row;
        }
        return -1;
    }
    bool loaded() {
        // Runs the event loop until the grid has a row, and gives false after ten seconds without
        // one.
        return QTest::qWaitFor(
            [&] { return dialog->pickerView().collectionView().model()->rowCount() > 0; }, 10000);
    }
    // Clicks the middle of the cell with this file name, or the camera cell when the name is
    // empty. The loop does not stop at a match, so a name found twice would be clicked twice, and
    // an unknown name clicks nothing.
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
    Log log;
    // Declared last, hence destroyed first, while the library, fakes and recorders it points to
    // still exist.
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
    // Looked up after the click has closed the dialog; its controller still answers for its rows.
    const QString row = QString::number(dialog.rowOf("beach.jpg"));
    EXPECT_EQ(dialog.owner.events,
              (std::vector<QString>{"log select " + row, "asked", "closed:beach.jpg"}));
    EXPECT_EQ(dialog.dialog->result(), QDialog::Accepted);
}

TEST(PickerDialog, LimitsAndMissingAccessAreReported) {
    ASSERT_TRUE(photofixtures::sharedFixtureLibrary());
    VXPhotosPickerConfigure configure;
    configure.maxSelectedAssets = 1;
    Dialog dialog(configure, AuthorizationStatus::authorized);
    ASSERT_TRUE(dialog.loaded());
    dialog.click("beach.jpg");
    // beach.jpg already fills the limit of one. The tap is still logged, but "limit" comes in
    // place of "asked": the limit is checked before the delegate's opinion is sought.
    dialog.click("map.png");
    EXPECT_EQ(
        dialog.owner.events,
        (std::vector<QString>{"log select " + QString::number(dialog.rowOf("beach.jpg")), "asked",
                              "shown:beach.jpg",
                              "log select " + QString::number(dialog.rowOf("map.png")), "limit"}));
    dialog.owner.events.clear();
    dialog.camera.status = CameraAuthorization::restricted;  // a machine without a camera
    // beach.jpg is still selected and would keep the limit of one full, so the limit is lifted to
    // let the camera's status alone decide the next tap.
    dialog.dialog->pickerView().controller().selection().maxSelectedAssets.reset();
    dialog.click({});
    // For the camera the delegate hears first and the log second, the reverse of a photo tap.
    EXPECT_EQ(dialog.owner.events, (std::vector<QString>{"no camera", "log camera"}));
    EXPECT_TRUE(dialog.camera.presented.empty());

    Dialog denied(VXPhotosPickerConfigure(), AuthorizationStatus::denied);
    // Without access there may be no row to wait for, so the wait is for the delegate's report
    // instead.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !denied.owner.events.empty(); }, 2000));
    EXPECT_EQ(denied.owner.events, std::vector<QString>{"no albums"});
    EXPECT_TRUE(denied.dialog->pickerView().accessLabel().isVisible());
}

TEST(PickerDialog, VetoCompletionsAlbumsAndTheFolderOfTheLibrary) {
    ASSERT_TRUE(photofixtures::sharedFixtureLibrary());
    Dialog dialog(VXPhotosPickerConfigure(), AuthorizationStatus::authorized);
    ASSERT_TRUE(dialog.loaded());
    std::vector<QString>& events = dialog.owner.events;
    // The veto closure is asked instead of the delegate.
    dialog.dialog->canSelectAsset = [](const AssetPtr& asset) {
        return asset->originalFilename() != "map.png";
    };
    // The vetoed map.png leaves just a log entry. beach.jpg goes in and out again with its second
    // click, so turned.jpg is the one asset left for Done, which gives the counts of 1 below.
    dialog.click("map.png");
    dialog.click("beach.jpg");
    dialog.click("beach.jpg");
    dialog.click("turned.jpg");
    const auto row = [&](const QString& name) { return QString::number(dialog.rowOf(name)); };
    EXPECT_EQ(events, (std::vector<QString>{
                          "log select " + row("map.png"), "log select " + row("beach.jpg"),
                          "shown:beach.jpg", "log deselect " + row("beach.jpg"),
                          "log select " + row("turned.jpg"), "shown:turned.jpg"}));
    // Done: the delegate, then the picker's assets, then the library's.
    events.clear();
    dialog.dialog->completionWithVXPHAssets = [&](const std::vector<VXPHAsset>& assets) {
        events.push_back(QStringLiteral("vx:%1").arg(assets.size()));
    };
    dialog.dialog->completionWithPHAssets = [&](const std::vector<AssetPtr>& assets) {
        events.push_back("ph:" + assets.at(0)->originalFilename());
    };
    dialog.dialog->pickerView().doneButtonTap();
    EXPECT_EQ(events, (std::vector<QString>{"done:1", "vx:1", "ph:turned.jpg"}));
    // Done hands over the assets but leaves this dialog open, and the steps below go on using it.
    EXPECT_TRUE(dialog.dialog->isVisible());
    // An album row is logged before the switch.
    events.clear();
    QListWidget* table = dialog.dialog->pickerView().albumPopView().tableView();
    int holiday = -1;
    for (int r = 0; r < table->count(); ++r)
        if (table->item(r)->text() == "Holiday") holiday = r;
    // Rules out both a missing album (-1) and row 0, where the switch would not have to change
    // anything.
    ASSERT_GT(holiday, 0);
    // Emits the popup's own signal, so the row is chosen without opening the popup or waiting for
    // its animation.
    emit dialog.dialog->pickerView().albumPopView().rowChosen(holiday);
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("log album Holiday %1").arg(holiday)});
    EXPECT_EQ(dialog.dialog->pickerView().titleLabel().text(), "Holiday");
    // The limit button opens the library's first folder.
    std::vector<QUrl> opened;
    // Records the address it is given, so the test opens no folder window.
    dialog.dialog->openFolder = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    dialog.dialog->limitButtonTap();
    EXPECT_EQ(opened, std::vector<QUrl>{
                          QUrl::fromLocalFile(photofixtures::sharedFixtureLibrary()->pictures())});
}

TEST(PickerDialog, MadeWithCompletionsAndTheCustomActionCancelsAndCloses) {
    ASSERT_TRUE(photofixtures::sharedFixtureLibrary());
    PhotoLibrary library(photofixtures::sharedFixtureLibrary()->roots());
    pickerfakes::FakeAccess access;
    access.current = AuthorizationStatus::authorized;
    PickerServices services{&library, &access, nullptr};
    std::vector<QString> events;
    // The factory returns a plain pointer, and the unique_ptr takes over its ownership. Neither of
    // these two dialogs is ever shown: their buttons are tapped directly.
    std::unique_ptr<VXPhotosPickerViewController> made(VXPhotosPickerViewController::withPHAssets(
        [&](const std::vector<AssetPtr>& assets) {
            events.push_back(QStringLiteral("ph:%1").arg(assets.size()));
        },
        [&] { events.push_back("cancel closure"); }, {}, nullptr, services));
    // With nothing selected, Done still calls the completion, with an empty list: "ph:0".
    made->pickerView().doneButtonTap();
    made->pickerView().cancelButtonTap();
    std::unique_ptr<VXPhotosPickerViewController> madeVX(
        VXPhotosPickerViewController::withVXPHAssets(
            [&](const std::vector<VXPHAsset>& assets) {
                events.push_back(QStringLiteral("vx:%1").arg(assets.size()));
            },
            nullptr, {}, nullptr, services));
    madeVX->pickerView().doneButtonTap();
    // This dialog was made with a null cancel closure, so cancelling adds no event and the list
    // ends at three entries.
    madeVX->pickerView().cancelButtonTap();
    EXPECT_EQ(events, (std::vector<QString>{"ph:0", "cancel closure", "vx:0"}));

    // The custom action: the delegate's cancel (not the closure), closed, then the dismissal.
    Dialog dialog(VXPhotosPickerConfigure(), AuthorizationStatus::authorized, true);
    ASSERT_TRUE(dialog.loaded());
    // Set to prove that it stays silent: its string is missing from both lists compared below.
    dialog.dialog->didCancel = [&] { dialog.owner.events.push_back("cancel closure"); };
    dialog.dialog->dismissCompletion = [&] {
        // "completion" is written just when the dialog is already hidden, so the final comparison
        // also checks that closing came first.
        dialog.owner.events.push_back(dialog.dialog->isVisible() ? "shown" : "completion");
    };
    // The cast is valid because the dialog above was built with the custom flag; on the plain
    // class it would be undefined behaviour.
    static_cast<CustomPhotoPickerViewController&>(*dialog.dialog).customAction();
    EXPECT_FALSE(dialog.dialog->isVisible());
    // Compared before the event loop runs again: the cancel is reported within the call, while the
    // dismissal and its completion come later, which the next wait allows for.
    EXPECT_EQ(dialog.owner.events, std::vector<QString>{"cancel"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.owner.events.size() == 3; }, 2000));
    EXPECT_EQ(dialog.owner.events, (std::vector<QString>{"cancel", "dismissed", "completion"}));
}
