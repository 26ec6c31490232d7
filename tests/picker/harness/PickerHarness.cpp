// Shows the photo picker on a library folder, as the editor embeds it, for looking at it:
//   picker-harness [FOLDER] [--full] [--dialog] [--shots DIR]
// FOLDER holds Pictures/ and Videos/ (the user's own folders without it); --full shows the
// picker with its default configuration (camera cell, three columns, numbered selection) and
// the context menu's preview; --dialog shows the picker dialog instead (which nothing in the
// program opens), with a button for its custom action and one for the library's folder, and
// prints every report of its delegate, log delegate and closures; --shots DIR takes the screens
// into DIR and quits: the grid, the album popup, a playing video preview, a selection and the
// preview beside the context menu (with --dialog: the dialog after picks, Done and an album).
// --on-request DIR keeps the picker open and, for each NAME.request file that appears in DIR
// (made by whoever changes the library meanwhile), saves the window as NAME.png there.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "lumvik/picker/widgets/PickerGridView.h"
#include "lumvik/picker/widgets/VXAlbumPopView.h"
#include "lumvik/picker/widgets/VXAssetPreviewViewController.h"
#include "lumvik/picker/widgets/VXPhotosPickerView.h"
#include "lumvik/picker/widgets/VXPhotosPickerViewController.h"

using namespace lumvik;

namespace {

class Reporter : public VXPhotosPickerViewDelegate {
  public:
    // Must be set before the picker gets this object as its delegate, since the methods use it
    // unchecked; main does so.
    QLabel* label = nullptr;
    void didSelectAsset(const VXPHAsset& asset) override {
        label->setText(QStringLiteral("Picked: %1").arg(asset.phAsset->originalFilename()));
    }
    void finishWithVXPHAssets(const std::vector<VXPHAsset>& assets) override {
        label->setText(QStringLiteral("Done with %1 assets").arg(assets.size()));
    }
    void didCancel() override { label->setText(QStringLiteral("Cancelled")); }
};

// Prints what the dialog reports, one line each.
class DialogReports : public VXPhotosPickerViewControllerDelegate,
                      public VXPhotosPickerLogDelegate {
  public:
    void didSelectAsset(const VXPHAsset& asset) override {
        print(QStringLiteral("didSelectAsset %1 order %2")
                  .arg(asset.phAsset->originalFilename())
                  .arg(asset.selectedOrder));
    }
    void finishWithPHAssets(const std::vector<platform::photos::AssetPtr>& assets) override {
        print(QStringLiteral("finishWithPHAssets %1").arg(assets.size()));
    }
    void finishWithVXPHAssets(const std::vector<VXPHAsset>& assets) override {
        print(QStringLiteral("finishWithVXPHAssets %1").arg(assets.size()));
    }
    void didCancel() override { print("didCancel"); }
    void didDismiss() override { print("didDismiss"); }
    bool canSelectAsset(const platform::photos::AssetPtr&) override { return true; }
    void didExceedMaximumNumberOfSelection(VXPhotosPickerViewController*) override {
        print("didExceedMaximumNumberOfSelection");
    }
    void handleNoAlbumPermissions(VXPhotosPickerViewController*) override {
        print("handleNoAlbumPermissions");
    }
    void handleNoCameraPermissions(VXPhotosPickerViewController*) override {
        print("handleNoCameraPermissions");
    }
    void cameraCellTapped(VXPhotosPickerViewController*) override { print("log cameraCellTapped"); }
    void assetDeselected(VXPhotosPickerViewController*, int row) override {
        print(QStringLiteral("log assetDeselected %1").arg(row));
    }
    void assetSelected(VXPhotosPickerViewController*, int row) override {
        print(QStringLiteral("log assetSelected %1").arg(row));
    }
    void albumSelected(VXPhotosPickerViewController*, const QString& title, int row) override {
        print(QStringLiteral("log albumSelected %1 %2").arg(title).arg(row));
    }
    static void print(const QString& line) {
        // The flush makes each report appear at once, also when the output goes to a pipe or file,
        // where stdout would otherwise hold lines back.
        std::printf("%s\n", qPrintable(line)), std::fflush(stdout);
    }
};

// Events keep being handled during the wait, so loading and painting go on. The result is false
// when the time runs out, and the caller decides whether that matters; several steps of the tours
// simply carry on.
bool waitFor(const std::function<bool()>& condition, int ms = 15000) {
    return QTest::qWaitFor(condition, ms);
}

void shoot(QWidget& window, const QString& folder, const QString& name) {
    // The pause lets pending layout and paint events run before the window is drawn into the
    // picture. The folder must exist by now, which both tours see to with mkpath.
    QTest::qWait(300);
    window.grab().save(folder + "/" + name);
}

// Rows whose thumbnails have all arrived.
bool thumbnailsShown(VXPhotosPickerView& picker) {
    // Only visible rows count, as the others may never ask for a thumbnail. The camera cell has no
    // thumbnail to wait for and is skipped. A grid with no visible rows gives false, so a wait
    // begun before the assets are listed does not end too early.
    for (int row : picker.collectionView().visibleRows()) {
        const auto cell = picker.controller().cell(picker.controller().pathForRow(row));
        if (!cell.isCamera && cell.image.isNull()) return false;
    }
    return !picker.collectionView().visibleRows().empty();
}

// Plays a user's visit in a fixed order, each step starting from the state the last one left.
// Waits that time out do not stop it, and the exit code is 0 in every case.
int tour(QWidget& window, VXPhotosPickerView& picker, const QString& folder) {
    QDir().mkpath(folder);
    QTest::qWait(500);
    // Without any cells thumbnailsShown would stay false for its full 15 seconds, so this case
    // leaves early with a single picture.
    if (picker.accessLabel().isVisible()) {  // nothing can be read: the empty grid says why
        shoot(window, folder, "no-access.png");
        return 0;
    }
    if (!waitFor([&] { return thumbnailsShown(picker); }))
        qWarning("thumbnails did not arrive: %d rows, edge %g, viewport %dx%d",
                 picker.collectionView().model()->rowCount(),
                 picker.controller().thumbnailSize().width(),
                 picker.collectionView().viewport()->width(),
                 picker.collectionView().viewport()->height());
    QTest::qWait(500);
    // A scroll that comes to rest starts the preview of a visible video.
    picker.collectionView().verticalScrollBar()->setValue(8);
    // A scroll bar reports only changes of its value, so the step to 8 is what makes the return to
    // 0 count as a scroll, and the grid still ends at its top for the pictures.
    picker.collectionView().verticalScrollBar()->setValue(0);
    if (!waitFor([&] { return picker.collectionView().isPreviewPlaying(); }, 5000))
        qWarning("no preview played");
    QTest::qWait(800);
    shoot(window, folder, "grid.png");
    QTest::qWait(1500);  // the preview has moved on from the thumbnail
    {
        PickerGridView& grid = picker.collectionView();
        const QRect cell = grid.visualRect(grid.model()->index(grid.previewRow(), 0));
        // Takes in the cell, its right-hand neighbour and a margin of 4 pixels: a cell of 100 by
        // 100 gives an area of 212 by 108, saved at 424 by 216. The rectangle is in viewport
        // coordinates, while grab wants those of the window, hence the translation.
        const QRect around = cell.adjusted(-4, -4, cell.width() + 8, 4)
                                 .translated(grid.viewport()->mapTo(&window, QPoint()));
        window.grab(around).scaled(around.size() * 2).save(folder + "/preview.png");
    }

    // A pick: the first photo after the movies.
    PickerGridView& grid = picker.collectionView();
    // Stays -1 when no photo is in view; the pick here and the context menu step further down are
    // then skipped.
    int photoRow = -1;
    for (int row : grid.visibleRows()) {
        const auto cell = picker.controller().cell(picker.controller().pathForRow(row));
        if (cell.asset && cell.asset->mediaType == platform::photos::MediaType::image) {
            photoRow = row;
            break;
        }
    }
    if (photoRow >= 0) {
        const QPoint at = grid.visualRect(grid.model()->index(photoRow, 0)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        shoot(window, folder, "selected.png");
    }

    QTest::mouseClick(&picker.titleView(), Qt::LeftButton);
    QTest::qWait(600);
    waitFor([&] { return picker.albumPopView().show(); }, 3000);
    QTest::qWait(1200);  // the covers
    shoot(window, folder, "popup.png");
    // Another album, then back to the roll.
    QListWidget* table = picker.albumPopView().tableView();
    // The rows of the table are albums, row 0 being the roll; with only one row there is no other
    // album to visit.
    if (table->count() > 1) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(1)).center());
        QTest::qWait(300);
        waitFor([&] { return thumbnailsShown(picker); });
        shoot(window, folder, "album.png");
    }
    // Choosing a row is done through the popup, so it has to be opened again before row 0 can be
    // clicked.
    QTest::mouseClick(&picker.titleView(), Qt::LeftButton);
    QTest::qWait(600);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(0)).center());
    QTest::qWait(500);

    // Scrolled down a few screens, thumbnails arriving.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 3);
    waitFor([&] { return thumbnailsShown(picker); });
    shoot(window, folder, "scrolled.png");

    if (picker.configure().previewAtForceTouch && photoRow >= 0) {
        // photoRow was found with the grid at its top, and visualRect depends on the scroll
        // position, so the grid goes back there before the click point is worked out.
        grid.verticalScrollBar()->setValue(0);
        QTest::qWait(300);
        const QPoint at = grid.visualRect(grid.model()->index(photoRow + 1, 0)).center();
        // The event is built by hand and sent straight to the viewport. It carries the point
        // twice, in viewport coordinates to find the cell and in screen coordinates to place the
        // menu.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &event);
        // The preview object appears first and its image later, so both are waited for. As the
        // wait can time out, the pointer is tested again before it is used.
        waitFor([&] { return picker.assetPreview() && !picker.assetPreview()->image().isNull(); },
                5000);
        QTest::qWait(300);
        if (picker.assetPreview()) picker.assetPreview()->grab().save(folder + "/menu-preview.png");
        if (auto* menu = picker.findChild<QMenu*>()) menu->grab().save(folder + "/menu.png");
    }
    return 0;
}

// The dialog: two picks of photos, Done, another album, then its custom action.
int dialogTour(CustomPhotoPickerViewController& dialog, const QString& folder) {
    QDir().mkpath(folder);
    VXPhotosPickerView& picker = dialog.pickerView();
    if (!waitFor([&] { return thumbnailsShown(picker); })) qWarning("thumbnails did not arrive");
    PickerGridView& grid = picker.collectionView();
    int picks = 0;
    for (int row : grid.visibleRows()) {
        const auto cell = picker.controller().cell(picker.controller().pathForRow(row));
        // The test of cell.asset comes before its mediaType is read, because a cell may have no
        // asset, as with the camera cell. After two picks the loop runs on without clicking.
        if (picks < 2 && cell.asset &&
            cell.asset->mediaType == platform::photos::MediaType::image) {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.visualRect(grid.model()->index(row, 0)).center());
            ++picks;
        }
    }
    picker.doneButtonTap();
    shoot(dialog, folder, "dialog.png");
    if (picker.albumPopView().tableView()->count() > 1) {
        // Emits the popup's own signal in place of a click, so the album changes without the popup
        // having to be opened.
        emit picker.albumPopView().rowChosen(1);
        waitFor([&] { return thumbnailsShown(picker); });
        shoot(dialog, folder, "dialog-album.png");
    }
    dialog.customAction();
    // Leaves the event loop running a moment longer, so reports that arrive after customAction
    // returns are still printed.
    QTest::qWait(300);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString shots;
    // The option and its value are removed together so that neither is taken for FOLDER. With "lib
    // --shots out --full" the list shrinks to "lib --full" here and to "lib" once the flags are
    // removed.
    if (const qsizetype at = arguments.indexOf("--shots"); at >= 0 && at + 1 < arguments.size()) {
        shots = arguments[at + 1];
        arguments.remove(at, 2);
    }
    const bool full = arguments.removeAll("--full") > 0;
    const bool dialogMode = arguments.removeAll("--dialog") > 0;
    // Owns the library, while the picker gets a bare pointer to it. Being declared ahead of the
    // dialog and the window, it is destroyed after them. Without FOLDER it stays null, and that
    // null is what the services carry.
    std::unique_ptr<platform::photos::PhotoLibrary> library;
    if (!arguments.isEmpty()) {
        const QString folder = QDir(arguments.first()).absolutePath();
        platform::photos::LibraryRoots roots;
        roots.pictures = {folder + "/Pictures"};
        roots.videos = {folder + "/Videos"};
        roots.cacheFolder = folder + "/cache";
        // Captures go below the same Pictures and Videos folders that serve as the roots, so they
        // land inside the library being shown.
        roots.captureFolder = folder + "/Pictures/Lumvik";
        roots.videoCaptureFolder = folder + "/Videos/Lumvik";
        library = std::make_unique<platform::photos::PhotoLibrary>(roots);
    }
    VXPhotosPickerConfigure configure = VXPhotosPickerView::editorConfiguration();
    if (full) {
        configure = VXPhotosPickerConfigure();
        configure.previewAtForceTouch = true;
    }
    QString requests;
    if (const qsizetype at = arguments.indexOf("--on-request");
        at >= 0 && at + 1 < arguments.size()) {
        requests = arguments[at + 1];
        arguments.remove(at, 2);
    }
    if (dialogMode) {
        PickerServices services;
        services.library = library.get();
        // The dialog runs with the default configuration, whether or not --full was given.
        CustomPhotoPickerViewController dialog(VXPhotosPickerConfigure(), nullptr, services);
        DialogReports reports;
        // One object takes both roles, and the closures below print under names of their own, so
        // the output shows which route each report took and in what order.
        dialog.delegate = &reports;
        dialog.logDelegate = &reports;
        dialog.canSelectAsset = [](const platform::photos::AssetPtr&) { return true; };
        dialog.completionWithPHAssets = [](const std::vector<platform::photos::AssetPtr>& a) {
            DialogReports::print(QStringLiteral("completionWithPHAssets %1").arg(a.size()));
        };
        dialog.completionWithVXPHAssets = [](const std::vector<VXPHAsset>& a) {
            DialogReports::print(QStringLiteral("completionWithVXPHAssets %1").arg(a.size()));
        };
        dialog.didCancel = [] { DialogReports::print("didCancel closure"); };
        dialog.dismissCompletion = [] { DialogReports::print("dismissCompletion"); };
        auto* row = new QHBoxLayout;
        auto* close = new QPushButton("Close", &dialog);
        auto* folders = new QPushButton("Library folder", &dialog);
        row->addWidget(folders);
        row->addStretch();
        row->addWidget(close);
        row->setContentsMargins(10, 0, 10, 0);
        // addLayout with a single argument belongs to QVBoxLayout, and the cast is not checked at
        // run time, so the dialog's top layout has to remain of that type.
        static_cast<QVBoxLayout*>(dialog.layout())->addLayout(row);
        QObject::connect(close, &QPushButton::clicked, &dialog, [&] { dialog.customAction(); });
        QObject::connect(folders, &QPushButton::clicked, &dialog, [&] { dialog.limitButtonTap(); });
        dialog.show();
        if (!shots.isEmpty()) return dialogTour(dialog, shots);
        // The short delay before quitting lets events still queued when the dialog finishes be
        // handled, so late reports reach the output.
        QObject::connect(&dialog, &QDialog::finished, &app,
                         [&] { QTimer::singleShot(100, &app, &QApplication::quit); });
        return app.exec();
    }
    QWidget window;
    window.setWindowTitle("Lumvik picker");
    window.resize(420, 720);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    PickerServices services;
    services.library = library.get();
    // The window is the parent and deletes the picker, so there is no delete here.
    auto* picker = new VXPhotosPickerView(configure, &window, services);
    layout->addWidget(picker, 1);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(10, 6, 10, 8);
    auto* status = new QLabel("Nothing picked", &window);
    auto* cancel = new QPushButton("Cancel", &window);
    auto* done = new QPushButton("Done", &window);
    bar->addWidget(status, 1);
    bar->addWidget(cancel);
    bar->addWidget(done);
    layout->addLayout(bar);
    Reporter reporter;
    reporter.label = status;
    // Set before startLoading, with the label already in place, so no report can come before there
    // is somewhere to show it.
    picker->setDelegate(&reporter);
    QObject::connect(done, &QPushButton::clicked, picker, [picker] { picker->doneButtonTap(); });
    QObject::connect(cancel, &QPushButton::clicked, picker,
                     [picker] { picker->cancelButtonTap(); });
    picker->startLoading();
    window.show();
    int code = 0;
    // Declared outside the if so that it lives on through the tour or app.exec below. Either one
    // runs the event loop, so requests are served in both cases.
    QTimer requestPoll;
    if (!requests.isEmpty()) {
        QObject::connect(&requestPoll, &QTimer::timeout, &window, [&] {
            QDir folder(requests);
            for (const QString& request : folder.entryList({"*.request"}, QDir::Files)) {
                // Only the last suffix is dropped, so "a.b.request" gives "a.b.png". The request
                // is removed after the picture has been written: its disappearance tells the
                // requester that the save is over, and keeps the next tick, 100 ms later, from
                // serving it again.
                window.grab().save(folder.filePath(QFileInfo(request).completeBaseName() + ".png"));
                folder.remove(request);
            }
        });
        requestPoll.start(100);
    }
    if (!shots.isEmpty())
        code = tour(window, *picker, shots);
    else
        code = app.exec();
    // Reporter is declared after the window and so is destroyed before it. Clearing the pointer
    // keeps the picker, which goes with the window, from calling a dead object during its own
    // teardown.
    picker->setDelegate(nullptr);
    return code;
}
