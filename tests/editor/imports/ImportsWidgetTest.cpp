// The imports' part of the editor screen offscreen: the picker in the panel place and what takes
// it away, the file dialog of the music tool, and the alerts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "imports/ImportFakes.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/imports/widgets/ImportsInstaller.h"
#include "lumvik/picker/widgets/VXAlbumPopView.h"
#include "lumvik/picker/widgets/VXPhotosPickerView.h"
#include "PhotoFixtures.h"
#include "platform/photos/PhotoLibrary.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/store/SharedManager.h"
#include "QtTry.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Builds a whole editor screen on the first project of the first template category and gives it a
// picker maker that counts its calls and keeps the column count and delegate it receives. The
// tests drive the screen through its EditController, then look up the widgets that result by
// object name. While library is null the maker returns a plain QWidget, so placement is tested
// without photos; a fixture that fills library gets the real picker. Widgets come and go through
// events and animations, so many checks poll with the QTRY macros instead of reading once.
class ImportsScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal assertion in SetUp makes gtest skip the test body, so the tests can use screen
        // without checking it for null.
        ASSERT_TRUE(documents.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        const auto& categories = SharedManager::shared().templates.categories;
        ASSERT_FALSE(categories.isEmpty());
        ProjectPtr project = categories.first().makeProjects().first();
        // The lambda captures the fixture itself, so it may run only while the fixture lives;
        // TearDown destroys the screen before that ends.
        PickerViewMaker maker = [this](const VXPhotosPickerConfigure& configure,
                                       VXPhotosPickerViewDelegate* delegate,
                                       std::function<void()>) -> QWidget* {
            ++made;
            columns = configure.numberOfColumn;
            pickerDelegate = delegate;
            // The plain widget gets no object name here, yet pickerView() finds it by name, so the
            // naming is left to the code that receives the widget.
            if (!library) return new QWidget;
            // The real picker, over a library of the test's.
            PickerServices services;
            services.library = library.get();
            auto* view = new VXPhotosPickerView(configure, nullptr, services);
            // The delegate is set before loading starts, so that nothing the loading reports can
            // come before there is a receiver.
            view->setDelegate(delegate);
            view->startLoading();
            return view;
        };
        // Just the media source is replaced. The dialogs and alerts remain real widgets, which is
        // why the tests can find a QFileDialog and a QMessageBox below the screen.
        ImportServices overrides;
        overrides.media = media;
        EditorWidgetServices services;
        services.store = std::make_shared<ProjectListStore>(list);
        services.installers = {importsInstaller(maker, overrides)};
        screen = std::make_unique<EditorWidget>(project, true, services);
        // High enough for the picker's full 450 beside the preview's share of the window.
        screen->resize(windowSize);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }
    void TearDown() override {
        // The screen goes first, while the variable is still set and the folder still exists, so
        // that work done on closing stays within the test's own documents.
        screen.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
    }
    // Searches all descendants and gives null once the picker is deleted, so the tests use a null
    // result to mean that it has left the panel place.
    QWidget* pickerView() { return screen->panelPlace()->findChild<QWidget*>("pickerView"); }

    QSize windowSize{900, 1200};
    std::unique_ptr<platform::photos::PhotoLibrary> library;  // set: the real picker is made
    QTemporaryDir documents;
    ProjectManager list;
    std::shared_ptr<FakeMediaSource> media = std::make_shared<FakeMediaSource>();
    std::unique_ptr<EditorWidget> screen;
    int made = 0;
    int columns = 0;
    // Belongs to the code that asked for the picker. The tests call it to speak as the picker
    // would.
    VXPhotosPickerViewDelegate* pickerDelegate = nullptr;
};

TEST_F(ImportsScreen, ThePickerFillsThePanelPlaceUntilSomethingElseTakesIt) {
    EditController& controller = screen->controller();
    controller.openPhotoPicker(ToolType::sticker);
    ASSERT_TRUE(pickerView());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(columns, 4);
    EXPECT_EQ(screen->panelPlace()->height(), 450);
    // The place takes its 450 at once, while the picker inside is resized by a later layout pass,
    // hence the polling here.
    QTRY_COMPARE(pickerView()->height(), 450);
    EXPECT_EQ(pickerView()->width(), screen->panelPlace()->width());

    controller.openPhotoPicker(ToolType::mask_photo);  // already there: only the use changes
    EXPECT_EQ(made, 1);

    pickerDelegate->didDismiss();  // the tool bar goes back to none and takes the picker
    QTRY_VERIFY(!pickerView());
    EXPECT_EQ(screen->panelPlace()->height(), 0);

    controller.openPhotoPicker(ToolType::sticker);  // a new picker
    EXPECT_EQ(made, 2);
    ASSERT_TRUE(pickerView());
    // Being created as a child of the panel place is enough to count as another panel; no call to
    // the controller announces it.
    auto* panel = new QWidget(screen->panelPlace());  // another panel comes in
    panel->setObjectName("otherPanel");
    QTRY_VERIFY(!pickerView());
}

TEST_F(ImportsScreen, ThePickerOpenedWhileAPanelClosesKeepsItsPlace) {
    PanelHost* host = PanelHost::in(screen->panelPlace());
    PanelRequest panel;
    panel.panel = panels::ratioView;
    panel.height = 80;
    host->showPanel(panel);
    host->finishAnimation();
    host->showPanel(PanelRequest{});  // the area starts closing
    screen->controller().openPhotoPicker(ToolType::sticker);
    // A fixed wait past the end of the animation, because the fault looked for comes late: a
    // closing that finishes after the picker has opened could hide it or fold the place to 0. A
    // polling check would pass before that moment.
    QTest::qWait(PanelHost::animationMs + 100);
    ASSERT_TRUE(pickerView());
    EXPECT_TRUE(pickerView()->isVisible());
    EXPECT_EQ(screen->panelPlace()->height(), 450);
}

TEST_F(ImportsScreen, TheMusicToolsFileDialogImportsTheChosenFile) {
    QTemporaryDir music;
    ASSERT_TRUE(makeMp3(music.filePath("tune.MP3"), 1));
    // The project comes from a template and may hold music already, so the test compares against
    // this count and not against 1.
    const qsizetype before = screen->controller().project()->musicArray.size();
    screen->controller().importMusic();
    QFileDialog* dialog = nullptr;
    // The assignment is repeated at every try, so dialog holds the found widget once the macro is
    // through.
    QTRY_VERIFY((dialog = screen->findChild<QFileDialog*>("documentPicker")));
    EXPECT_TRUE(dialog->nameFilters().first().contains("*.MP3"));
    // What the dialog says when the user opens the file.
    emit dialog->filesSelected({music.filePath("tune.MP3")});
    dialog->close();
    QTRY_COMPARE(screen->controller().project()->musicArray.size(), before + 1);
    EXPECT_TRUE(screen->controller().project()->musicArray.last()->contentFile.endsWith(".mp3"));
}

TEST_F(ImportsScreen, AFailedImportShowsATitledAlert) {
    screen->controller().importMusic();
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = screen->findChild<QFileDialog*>("documentPicker")));
    static_cast<QDialog*>(dialog)->reject();
    // documentsPicked() is given paths without a kind, so importMusic() had to run first to choose
    // music. No file gone.mp3 was written, so the copy fails.
    screen->controller().documentsPicked({documents.filePath("gone.mp3")});
    QMessageBox* box = nullptr;
    QTRY_VERIFY((box = screen->findChild<QMessageBox*>("importAlert")) && box->isVisible());
    EXPECT_EQ(box->windowTitle(), "Failed");
    box->accept();
}

}  // namespace

// The editor at the window sizes people use, its picker in the panel capped under the preview.
class RealPickerScreen : public ImportsScreen {
  protected:
    void SetUp() override {
        const auto* fixture = photofixtures::sharedFixtureLibrary();
        ASSERT_TRUE(fixture);
        // The maker looks at library when a picker is opened, so filling it here is early enough
        // to get the real one.
        library = std::make_unique<platform::photos::PhotoLibrary>(fixture->roots());
        ImportsScreen::SetUp();
    }
};

TEST_F(RealPickerScreen, EveryAlbumOfThePickerCanBeScrolledToAndChosen) {
    for (const QSize window : {QSize(1180, 820), QSize(1366, 700)}) {
        SCOPED_TRACE(window.width());
        screen->resize(window);
        screen->controller().openPhotoPicker(ToolType::sticker);
        auto* picker = qobject_cast<VXPhotosPickerView*>(pickerView());
        ASSERT_TRUE(picker);
        QListWidget* table = picker->albumPopView().tableView();
        // Albums arrive after the picker is shown; the row loop below would check too little if it
        // ran on a table still being filled.
        QTRY_VERIFY(table->count() > 5);
        QTRY_VERIFY(picker->height() > 0);
        EXPECT_LT(picker->height(), 450) << "a panel capped under the preview";
        QTest::mouseClick(&picker->titleView(), Qt::LeftButton);
        QTRY_VERIFY(picker->albumPopView().show());
        QTest::qWait(250);  // the panel settles from its overshoot
        for (int row = 0; row < table->count(); ++row) {
            table->scrollToItem(table->item(row));
            const QRect item = table->visualItemRect(table->item(row));
            // The visible region is also clipped by the widgets around the table, so a table
            // reaching past its panel fails here even if the row lies inside the viewport. An
            // empty remainder means that no pixel of the row is cut off.
            EXPECT_TRUE(QRegion(item).subtracted(table->viewport()->visibleRegion()).isEmpty())
                << "row " << row << " is not wholly in view";
        }
        const int last = table->count() - 1;
        const QString title = table->item(last)->text();
        // The loop ended with the last row scrolled into view, so its centre can be clicked. Both
        // the rectangle and the click are in viewport coordinates.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(last)).center());
        QTRY_VERIFY(!picker->albumPopView().isVisible());
        EXPECT_EQ(picker->titleLabel().text(), title);
        pickerDelegate->didDismiss();  // the next size opens a new picker
        QTRY_VERIFY(!pickerView());
    }
}
