// The editor screen offscreen with real events: a shipped template opened, played, paused, a
// change undone, exported at "720", the share screen closed, and the template question.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "QtTry.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/editor/widgets/InputHold.h"
#include "lumvik/editor/widgets/QualityController.h"
#include "lumvik/global/Global.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/share/widgets/ShareScreen.h"
#include "lumvik/store/SharedManager.h"
#include "platform/media/Asset.h"

using namespace lumvik;

namespace {

// Opens a real editor on the first project of the first template category and works it with clicks
// and key presses. SetUp points the documents folder at a temporary one before the project is
// made, then open() builds and shows the screen. Tests reach controls by object name and wait with
// the event loop running, since frames, question boxes and exports arrive later than the click
// that asks for them. What the editor saves shows up in list, and what it exports in the documents
// folder.
class EditorScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        const auto& categories = SharedManager::shared().templates.categories;
        ASSERT_FALSE(categories.isEmpty());
        project = categories.first().makeProjects().first();
        // Short, so the test's export takes a moment; the layers stay as shipped.
        for (const MediaInfoPtr& background : project->bgArray) background->duration = 0.4;
        open();
    }
    // The editor on the project as it is now, shown.
    void open() {
        // Makes the project as it stands the first snapshot, so Undo starts disabled even when a
        // test has just changed the model by hand.
        project->resetHistory();
        // The new editor is built before the assignment destroys the old one. A test that reopens
        // therefore resets screen first, or two editors would hold the project for a moment.
        screen = std::make_unique<EditorWidget>(
            project, true, EditorWidgetServices{.store = std::make_shared<ProjectListStore>(list)});
        screen->resize(900, 700);
        screen->show();
        // A failure here returns from open(), not from a test body that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }
    void TearDown() override {
        // The editor goes first, while the variable still names the temporary folder, so that
        // anything it does on the way out stays there.
        screen.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
    }

    QPushButton* button(const char* name) { return screen->button(QString::fromLatin1(name)); }
    void click(QWidget* widget) {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // Finds dialogs that are windows of their own, such as the quality sheet. Hidden ones are
    // passed over, so a closed sheet that still awaits deletion counts as gone. Null when there is
    // none, which lets callers poll it inside a wait.
    template <typename T>
    T* topLevel() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
        return nullptr;
    }

    // Declared first and so destroyed last: the folder is removed after the list, the project and
    // the screen have gone.
    QTemporaryDir documents;
    ProjectManager list;
    ProjectPtr project;
    std::unique_ptr<EditorWidget> screen;
};

TEST_F(EditorScreen, PlaysPausesUndoesExportsAndStaysPausedAfterSharing) {
    VideoPlayerView* view = screen->videoView();
    QTRY_VERIFY_WITH_TIMEOUT(view->player() && view->player()->currentFrame(), 20000);
    const auto frame = view->player()->currentFrame();
    EXPECT_EQ(std::max(frame->width(), frame->height()), 2048);
    EXPECT_FALSE(button("btnUndo")->isEnabled());
    EXPECT_FALSE(button("btnRedo")->isEnabled());

    // Play, then pause.
    EXPECT_TRUE(button("btnPlay")->isVisible());
    // Set up before the click, so that no frame of the playback is missed.
    QSignalSpy frames(view->player(), &platform::media::Player::frameChanged);
    click(button("btnPlay"));
    EXPECT_TRUE(screen->controller().isPlaying());
    EXPECT_TRUE(button("btnPause")->isVisible());
    EXPECT_FALSE(button("btnPlay")->isVisible());
    // Asks for a third frame, as one redraw on pressing Play would not prove that time moves on.
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() > 2, 20000);
    click(button("btnPause"));
    EXPECT_FALSE(screen->controller().isPlaying());
    EXPECT_TRUE(button("btnPlay")->isVisible());

    // A change recorded, then undone.
    const qsizetype layers = project->layerList.size();
    ASSERT_GT(layers, 0);
    // The model is changed directly, past the editor, so the player has to be rebuilt to match and
    // the history told. With 5 layers, the commit records 4 as a second snapshot, and one Undo
    // brings back 5 and leaves nothing further to undo.
    project->removeLayer(project->layerList.last());
    screen->controller().rebuildPlayer();
    screen->controller().commitHistory();
    EXPECT_TRUE(button("btnUndo")->isEnabled());
    click(button("btnUndo"));
    EXPECT_EQ(project->layerList.size(), layers);
    EXPECT_FALSE(button("btnUndo")->isEnabled());
    EXPECT_TRUE(button("btnRedo")->isEnabled());

    // Export at "720": a movie 1280 on its long side, then the share screen.
    click(button("btnSave"));
    QualityController* sheet = nullptr;
    // The wait assigns sheet on each poll, so the pointer is ready to use as soon as the condition
    // holds.
    QTRY_VERIFY((sheet = topLevel<QualityController>()) != nullptr);
    click(sheet->button("720"));
    ShareScreen* share = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((share = screen->findChild<ShareScreen*>()) != nullptr, 60000);
    const QString movie = Global::documentsPath("result.mov");
    const auto asset = platform::media::Asset::make(movie);
    ASSERT_TRUE(asset);
    const auto tracks = asset->tracksWithMediaType(platform::media::MediaType::video);
    ASSERT_FALSE(tracks.empty());
    const QSizeF size = tracks.front()->naturalSize;
    // The longer side is compared so that the check holds for upright and wide templates alike.
    // The preview above is held to 2048 in the same way, whatever the size of the window.
    EXPECT_EQ(std::max(size.width(), size.height()), 1280);
    EXPECT_TRUE(share->button("toAlbum")->isEnabled());
    EXPECT_TRUE(share->button("toInsta")->isEnabled());
    // The path is read now because the share screen's controller cannot be asked once the screen
    // has closed. The file must exist while sharing is open and be gone afterwards.
    const QString copy = share->controller().sharePath();
    EXPECT_TRUE(QFile::exists(copy));

    click(share->button("actionClose"));
    QTRY_VERIFY(screen->findChild<ShareScreen*>() == nullptr);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(screen->controller().isPlaying()) << "the preview plays only when Play is pressed";
    EXPECT_TRUE(button("btnPlay")->isVisible());
}

// Qt's global pool held to one thread, as on a one-CPU machine, for as long as it lives. A wait
// that would never end (for Qt's parts queued behind the one thread's job) gets the pool's
// threads back after a while, and says so, so that the test fails instead of hanging.
class OneQtPoolThread {
  public:
    // threads_ is initialised before this body runs, so it holds the pool's own count and not the
    // 1 set here. The watchdog starts last, when the mutex, the condition and the flags it uses
    // already exist.
    OneQtPoolThread() {
        pool_->setMaxThreadCount(1);
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            // Gives true as soon as over_ is set, and false when 90 seconds pass without it. The
            // mutex is free while it waits, so the destructor can take it. The limit lies below
            // the 120 seconds the test allows the export, which leaves 30 for a rescued export to
            // finish and be reported as rescued.
            if (ended_.wait_for(lock, std::chrono::seconds(90), [this] { return over_; })) return;
            rescued_ = true;
            pool_->setMaxThreadCount(threads_);
        });
    }
    ~OneQtPoolThread() {
        {
            // Setting the flag under the mutex keeps the watchdog from checking it, missing the
            // notification and sleeping on. The block ends before join(), because the woken
            // watchdog needs the mutex to return and would otherwise wait for this thread while
            // this thread waits for it.
            std::lock_guard lock(mutex_);
            over_ = true;
        }
        ended_.notify_all();
        watchdog_.join();
        // Done after the join, so the watchdog can no longer touch the pool and the original count
        // is what stays.
        pool_->setMaxThreadCount(threads_);
    }
    bool rescued() const { return rescued_; }

  private:
    QThreadPool* const pool_ = QThreadPool::globalInstance();
    const int threads_ = pool_->maxThreadCount();
    std::mutex mutex_;
    std::condition_variable ended_;
    bool over_ = false;
    // Atomic because the test reads it without the mutex while the watchdog may be writing it.
    std::atomic<bool> rescued_{false};
    std::thread watchdog_;
};

// Qt converts, scales and draws large images in parts on its global pool and waits for them: an
// export must not hold a thread of that pool while it waits for its own frames and texts.
TEST_F(EditorScreen, AnExportFinishesWithOneThreadInQtsPool) {
    // Lives in the test body, so the pool has its threads back before TearDown destroys the
    // editor.
    const OneQtPoolThread oneThread;
    VideoPlayerView* view = screen->videoView();
    QTRY_VERIFY_WITH_TIMEOUT(view->player() && view->player()->currentFrame(), 20000);

    click(button("btnSave"));
    QualityController* sheet = nullptr;
    QTRY_VERIFY((sheet = topLevel<QualityController>()) != nullptr);
    click(sheet->button("720"));
    ASSERT_TRUE(screen->controller().exporting());
    ShareScreen* share = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((share = screen->findChild<ShareScreen*>()) != nullptr, 120000);
    // Needed beside the wait above: a rescued export also reaches the share screen, and this flag
    // tells the two apart.
    EXPECT_FALSE(oneThread.rescued()) << "the export waited for Qt's pool that it held";
    EXPECT_FALSE(screen->controller().exporting());
    EXPECT_TRUE(QFile::exists(Global::documentsPath("result.mov")));
    click(share->button("actionClose"));
    QTRY_VERIFY(screen->findChild<ShareScreen*>() == nullptr);
}

TEST_F(EditorScreen, QualitySheetClosedWithoutAChoiceExportsNothing) {
    click(button("btnSave"));
    QualityController* sheet = nullptr;
    QTRY_VERIFY((sheet = topLevel<QualityController>()) != nullptr);
    for (const char* label : {"720", "1080", "2048"}) EXPECT_TRUE(sheet->button(label)) << label;
    QTest::keyClick(sheet, Qt::Key_Escape);
    // The sheet has to be gone before the next check, so that an export started by its closing
    // would already show.
    QTRY_VERIFY(topLevel<QualityController>() == nullptr);
    EXPECT_FALSE(screen->controller().exporting());
}

TEST_F(EditorScreen, BackOnATemplateAsksAndNoLeavesWithoutSaving) {
    QSignalSpy finished(screen.get(), &EditorWidget::finished);
    click(button("btnBack"));
    QMessageBox* question = nullptr;
    QTRY_VERIFY((question = screen->findChild<QMessageBox*>("saveQuestion")) != nullptr);
    EXPECT_EQ(question->text(), "Do you want to save?");
    click(question->findChild<QPushButton*>("no"));
    QTRY_COMPARE(finished.count(), 1);
    EXPECT_TRUE(list.projects.isEmpty());
    // Having left, the editor has nothing more to ask, so a close is granted at once and not put
    // off with a question.
    EXPECT_TRUE(screen->requestClose());
}

TEST_F(EditorScreen, EscapeClosingOrCancelOnTheSaveQuestionKeepTheEditsAndTheirUndo) {
    const qsizetype layers = project->layerList.size();
    ASSERT_GT(layers, 0);
    project->removeLayer(project->layerList.last());
    screen->controller().rebuildPlayer();
    screen->controller().commitHistory();
    QSignalSpy finished(screen.get(), &EditorWidget::finished);
    // Each way must leave the editor as it found it, since the next one starts from the same
    // state: one layer fewer, one step to undo and no finished signal.
    const std::pair<const char*, std::function<void(QMessageBox*)>> ways[] = {
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"the box closed", [](QMessageBox* box) { box->close(); }},
        {"Cancel",
         [](QMessageBox* box) {
             QTest::mouseClick(box->findChild<QPushButton*>("cancel"), Qt::LeftButton);
         }},
    };
    for (const auto& [name, dismiss] : ways) {
        SCOPED_TRACE(name);
        click(button("btnBack"));
        // Turns null when the box is deleted. The loop waits for that, because a later search for
        // "saveQuestion" could otherwise find the box just dismissed.
        QPointer<QMessageBox> question;
        ASSERT_TRUE(lumvik::test::waitFor(
            [&] { return (question = screen->findChild<QMessageBox*>("saveQuestion")); }));
        dismiss(question);
        ASSERT_TRUE(lumvik::test::waitFor([&] { return question.isNull(); }));
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(screen->controller().leaving(), EditController::Leaving::editing);
        EXPECT_EQ(project->layerList.size(), layers - 1);
        EXPECT_TRUE(button("btnUndo")->isEnabled());
    }
    // A single Undo after three dismissed questions brings the layer back, so the questions added
    // no history steps of their own.
    click(button("btnUndo"));
    EXPECT_EQ(project->layerList.size(), layers);
    EXPECT_TRUE(list.projects.isEmpty());
}

TEST_F(EditorScreen, ClosingDuringAnExportCancelsItKeepingThePreviousMovieOrWaitsForIt) {
    // Long enough that the export still runs when it is cancelled.
    for (const MediaInfoPtr& background : project->bgArray) background->duration = 8;
    project->layoutTimes();
    const QString movie = Global::documentsPath("result.mov");
    {
        // A plain text file takes the place of an earlier export. Its exact contents show later
        // whether an export replaced it or left it alone.
        QFile previous(movie);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("the previous movie");
    }
    QSignalSpy settled(screen.get(), &EditorWidget::closeSettled);
    // The assertions inside end the lambda and not the test. The last one makes sure an export is
    // under way before a close is asked for.
    auto exportAt720 = [&] {
        click(button("btnSave"));
        QualityController* sheet = nullptr;
        ASSERT_TRUE(lumvik::test::waitFor([&] { return (sheet = topLevel<QualityController>()); }));
        click(sheet->button("720"));
        ASSERT_TRUE(screen->controller().exporting());
    };
    QPointer<QMessageBox> question;
    auto exportQuestion = [&] {
        return lumvik::test::waitFor(
            [&] { return (question = screen->findChild<QMessageBox*>("exportQuestion")); });
    };
    // Gives null after 60 seconds. The long limit is for the second round, where the question
    // follows a whole export of the lengthened project.
    auto saveQuestion = [&] {
        QMessageBox* save = nullptr;
        return lumvik::test::waitFor(
                   [&] { return (save = screen->findChild<QMessageBox*>("saveQuestion")); }, 60000)
                   ? save
                   : nullptr;
    };

    // Cancel export: it stops, then the close goes on with the save question.
    exportAt720();
    // False means "not now": the editor asks its questions first and later reports the outcome
    // through closeSettled, with true when the window may close.
    EXPECT_FALSE(screen->requestClose());
    ASSERT_TRUE(exportQuestion());
    click(question->findChild<QPushButton*>("cancelExport"));
    QMessageBox* save = saveQuestion();
    ASSERT_TRUE(save);
    EXPECT_FALSE(screen->controller().exporting());
    EXPECT_EQ(screen->findChild<ShareScreen*>(), nullptr);
    QFile previous(movie);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), "the previous movie");
    previous.close();
    // Hidden files are listed too, as a leftover whose name starts with a dot would otherwise go
    // unnoticed.
    EXPECT_EQ(QDir(documents.path()).entryList({"*partial*"}, QDir::Files | QDir::Hidden),
              QStringList());
    // "Cancel" on the save question keeps the editor open.
    click(save->findChild<QPushButton*>("cancel"));
    ASSERT_TRUE(lumvik::test::waitFor([&] { return settled.count() == 1; }));
    EXPECT_FALSE(settled.at(0).at(0).toBool());

    // Escape waits for the whole movie, and then the close goes on: no share screen.
    exportAt720();
    EXPECT_FALSE(screen->requestClose());
    ASSERT_TRUE(exportQuestion());
    QTest::keyClick(question, Qt::Key_Escape);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return question.isNull(); }));
    // The one signal counted is the refusal from the first round. Closing the export question has
    // settled nothing yet; the second signal comes after the save question is answered.
    EXPECT_EQ(settled.count(), 1) << "the close waits for the export";
    save = saveQuestion();
    ASSERT_TRUE(save);
    EXPECT_FALSE(screen->controller().exporting());
    EXPECT_EQ(screen->findChild<ShareScreen*>(), nullptr);
    // The same QFile is opened again by name, so it reads what is now at that path. The old text
    // is 18 bytes long, so a read of up to 64 would return it whole if it were still there.
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_NE(previous.read(64), "the previous movie") << "the new movie is whole";
    click(save->findChild<QPushButton*>("no"));
    ASSERT_TRUE(lumvik::test::waitFor([&] { return settled.count() == 2; }));
    EXPECT_TRUE(settled.at(1).at(0).toBool());
    EXPECT_TRUE(screen->requestClose());
}

TEST_F(EditorScreen, AnExportEndingUnderTheCloseQuestionTakesItAwayAndGoesOn) {
    // Short, so that the export ends by itself while its question is still open, yet long enough
    // to be running when the close is asked for.
    for (const MediaInfoPtr& background : project->bgArray) background->duration = 0.5;
    project->layoutTimes();
    QSignalSpy settled(screen.get(), &EditorWidget::closeSettled);
    click(button("btnSave"));
    QualityController* sheet = nullptr;
    ASSERT_TRUE(lumvik::test::waitFor([&] { return (sheet = topLevel<QualityController>()); }));
    click(sheet->button("720"));
    ASSERT_TRUE(screen->controller().exporting());
    EXPECT_FALSE(screen->requestClose());
    QPointer<QMessageBox> question;
    ASSERT_TRUE(lumvik::test::waitFor(
        [&] { return (question = screen->findChild<QMessageBox*>("exportQuestion")); }));
    // Unanswered until the export is over: the question goes, the close asks to save.
    QMessageBox* save = nullptr;
    ASSERT_TRUE(lumvik::test::waitFor(
        [&] { return (save = screen->findChild<QMessageBox*>("saveQuestion")); }, 60000));
    EXPECT_TRUE(lumvik::test::waitFor([&] { return question.isNull(); }));
    EXPECT_EQ(screen->findChild<ShareScreen*>(), nullptr);
    // A late "Cancel export" lands where the save question's "Cancel" now is: the question that
    // took the other's place under the pointer ignores it, and Escape, for a moment (which a
    // loaded machine may have let pass before the test gets here).
    QPointer<QMessageBox> saveBox = save;
    // Checked first, because on a slow machine the hold may be over already, and then the click
    // would rightly answer the question and spoil the rest of the test.
    if (inputHeld(save)) {
        click(save->findChild<QPushButton*>("cancel"));
        QTest::keyClick(save, Qt::Key_Escape);
        QTest::qWait(50);
        EXPECT_FALSE(saveBox.isNull()) << "the question is still open";
        EXPECT_EQ(settled.count(), 0);
    }
    ASSERT_TRUE(lumvik::test::waitFor([&] { return !inputHeld(save); })) << "the moment ends";
    click(save->findChild<QPushButton*>("no"));
    ASSERT_TRUE(lumvik::test::waitFor([&] { return settled.count() == 1; }));
    EXPECT_TRUE(settled.at(0).at(0).toBool());
}

// The moment a replacing question stays deaf counts from when it is first drawn, and only while
// the GUI thread is free: a thread busy before the box is drawn, or during the moment, neither
// uses the moment up nor lets the click handled just after, made meanwhile and meant for the
// question that went, answer it.
TEST(ReplacingQuestion, StaysDeafForAMomentOfAFreeThreadFromItsFirstDrawing) {
    QWidget window;
    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Sleeps on the GUI thread itself, so no event, timer or drawing is handled meanwhile.
    const auto busy = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    struct Case {
        const char* name;
        int busyBeforeDrawing, busyAfterDrawing;
    };
    // The busy times outlast the hold by 400 ms. A hold measured by the clock alone, from opening
    // or from drawing, would have run out by the time of the click, and the box would answer it.
    const Case cases[] = {
        {"a free thread", 0, 0},
        {"busy before the box is drawn", replacingBoxHoldMs + 400, 0},
        {"busy during the moment", 0, replacingBoxHoldMs + 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not deleted by the test: it deletes itself on closing, and the window owns it until
        // then. The QPointer shows when it has gone.
        QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, QString(),
                                                    "Do you want to save?", QMessageBox::NoButton,
                                                    &window);
        QPushButton* no = box->addButton("No", QMessageBox::NoRole);
        box->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy finished(box.data(), &QDialog::finished);
        box->open();
        // Called before any event is handled, so the hold is in place when the box is first drawn.
        holdInput(box);
        busy(c.busyBeforeDrawing);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        // Lets the first drawing happen. The case with a free thread relies on the hold being
        // longer than this wait.
        QTest::qWait(100);
        if (c.busyAfterDrawing > 0) {
            busy(c.busyAfterDrawing);
            // What came due while the thread was busy runs before the click that waited.
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(no, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Escape);
        QTest::qWait(20);
        EXPECT_EQ(finished.count(), 0) << "the box answered a click made before it was seen";
        ASSERT_FALSE(box.isNull());
        // Once the moment is over, the box answers.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Clicks again on each poll, since the end of the hold is not announced. Both
                // conditions matter: once the box has answered it may be deleted, and its button
                // with it.
                if (finished.count() == 0 && box) QTest::mouseClick(no, Qt::LeftButton);
                return finished.count() == 1;
            },
            20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }));
    }
}

TEST_F(EditorScreen, ClosingTheWindowSavesLikeBackWithYes) {
    QSignalSpy finished(screen.get(), &EditorWidget::finished);
    QSignalSpy settled(screen.get(), &EditorWidget::closeSettled);
    EXPECT_FALSE(screen->requestClose());
    QMessageBox* question = nullptr;
    QTRY_VERIFY((question = screen->findChild<QMessageBox*>("saveQuestion")) != nullptr);
    click(question->findChild<QPushButton*>("yes"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    ASSERT_EQ(list.projects.size(), 1);
    EXPECT_EQ(list.projects.first(), project);
    EXPECT_TRUE(QFile::exists(ProjectManager::storePath()));
    EXPECT_FALSE(project->thumbImage.isEmpty());
    // thumbImage holds a name inside the documents folder, not a full path.
    EXPECT_TRUE(QFile::exists(Global::documentsPath(project->thumbImage)));
    // Checked without a further wait: the close is settled by the time the finished signal has
    // been seen.
    ASSERT_EQ(settled.count(), 1);
    EXPECT_TRUE(settled.at(0).at(0).toBool()) << "the window may close now";
}

// A documents folder that cannot be written: the failed save's question keeps the edits, or
// leaves (and, when closing, quits) without saving.
TEST_F(EditorScreen, AFailedSaveOffersToLeaveOrQuitWithoutSaving) {
    list.refuseSaving("the documents folder cannot be written");
    QSignalSpy finished(screen.get(), &EditorWidget::finished);
    QSignalSpy settled(screen.get(), &EditorWidget::closeSettled);
    // Uses EXPECT because ASSERT returns no value and this lambda returns a pointer. The cast
    // gives both returns the same type. Callers must check for null before using the box.
    const auto answerYesThenFailed = [&] {
        QMessageBox* question = nullptr;
        EXPECT_TRUE(lumvik::test::waitFor(
            [&] { return (question = screen->findChild<QMessageBox*>("saveQuestion")); }));
        if (!question) return static_cast<QMessageBox*>(nullptr);
        click(question->findChild<QPushButton*>("yes"));
        QMessageBox* failed = nullptr;
        EXPECT_TRUE(lumvik::test::waitFor(
            [&] { return (failed = screen->findChild<QMessageBox*>("saveFailed")); }, 60000));
        return failed;
    };

    click(button("btnBack"));
    QMessageBox* failed = answerYesThenFailed();
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->text().contains("the documents folder cannot be written"));
    EXPECT_TRUE(failed->text().contains("Leaving without saving loses this new project"));
    EXPECT_EQ(failed->findChild<QPushButton*>("leaveWithoutSaving")->text(),
              "Leave Without Saving");
    QPointer<QMessageBox> box = failed;
    QTest::keyClick(failed, Qt::Key_Escape);  // keeps editing
    // The first box has to be gone before the second round, which looks for "saveFailed" by name
    // and could pick up the old one.
    ASSERT_TRUE(lumvik::test::waitFor([&] { return box.isNull(); }));
    EXPECT_EQ(screen->controller().leaving(), EditController::Leaving::editing);
    EXPECT_EQ(finished.count(), 0);

    EXPECT_FALSE(screen->requestClose());
    failed = answerYesThenFailed();
    ASSERT_TRUE(failed);
    EXPECT_EQ(settled.count(), 0) << "the close waits for the answer";
    // The same button as before, found by the same name. Its text follows the way out: "Leave"
    // after Back, "Quit" when the window is closing.
    QPushButton* quit = failed->findChild<QPushButton*>("leaveWithoutSaving");
    EXPECT_EQ(quit->text(), "Quit Without Saving");
    // The box ignores clicks while its input is held, so an earlier click would be lost and the
    // close would stay unsettled.
    ASSERT_TRUE(lumvik::test::waitFor([&] { return !inputHeld(failed); })) << "the moment ends";
    click(quit);
    ASSERT_TRUE(lumvik::test::waitFor([&] { return settled.count() == 1; }));
    EXPECT_TRUE(settled.at(0).at(0).toBool());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(list.projects.isEmpty());
    EXPECT_FALSE(QFile::exists(ProjectManager::storePath()));
}

// Share of pixels that differ by more than a little in some channel.
double difference(const QImage& a, const QImage& b) {
    // Images that cannot be compared count as wholly different, so a frame that never came cannot
    // pass as a match.
    if (a.size() != b.size() || a.isNull()) return 1;
    qint64 changed = 0;
    // Looks at one pixel in four, each second one across and down. For 2048x1152 that is 1024 x
    // 576 = 589824 samples, and the 0.01 limit used below allows about 5898 of them to differ.
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            changed += std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
                       std::abs(qBlue(p) - qBlue(q)) > 24;
        }
    return double(changed) / (double(a.width() / 2) * (a.height() / 2));
}

TEST_F(EditorScreen, AMissingFileLeavesOnlyItsLayerOutAndTheExportNamesIt) {
    const auto shownFrame = [this] {
        VideoPlayerView* view = screen->videoView();
        // The frame at the editor's time, once the first build's seek has shown it.
        const auto atEditorsTime = [&] {
            const platform::media::Player* player = view->player();
            // A frame counts once no build is running and its time lies within 0.01 s of the
            // editor's. The two images then show the same moment, and moving layers do not count
            // as changes.
            return player && player->currentFrame() && !screen->controller().building() &&
                   std::abs(player->currentFrameTime().seconds() -
                            screen->controller().seekTime()) < 0.01;
        };
        if (!lumvik::test::waitFor(atEditorsTime, 20000)) return QImage();
        return view->player()->currentFrame()->wrap().convertToFormat(QImage::Format_RGB32);
    };
    const QImage whole = shownFrame();
    ASSERT_FALSE(whole.isNull());

    // A movie the user imported, since deleted from the documents folder.
    screen.reset();
    auto gone = MediaInfo::initWithDictionary({});
    gone->mediaType = MediaType::sticker;
    // As long as the first background, so the layer's span covers the moment being compared if
    // that lies within this background.
    gone->duration = project->bgArray.first()->duration;
    gone->transInfo->scale = 0.5;
    // Names a file that was not put in the documents folder, which to the editor is the same as
    // one deleted since.
    gone->setContent(ContentType::video, QStringLiteral("gone.mp4"));
    project->overlayArray.append(gone);
    // The overlay was added to its array by hand, so the layer list is rebuilt before the editor
    // opens on it.
    project->rebuildLayerList();
    open();
    const QImage without = shownFrame();
    EXPECT_LT(difference(whole, without), 0.01) << "every other layer is drawn as before";

    click(button("btnSave"));
    QualityController* sheet = nullptr;
    QTRY_VERIFY((sheet = topLevel<QualityController>()) != nullptr);
    click(sheet->button("720"));
    QMessageBox* alert = nullptr;
    // The export ends in this alert in place of the share screen, although the preview above
    // simply leaves the layer out.
    QTRY_VERIFY_WITH_TIMEOUT((alert = screen->findChild<QMessageBox*>("alert")) != nullptr, 60000);
    EXPECT_TRUE(alert->text().contains("the project names files that cannot be used"))
        << alert->text().toStdString();
    EXPECT_TRUE(alert->text().contains("\"gone.mp4\" (the file is missing)"))
        << alert->text().toStdString();
    EXPECT_FALSE(screen->findChild<ShareScreen*>());
}

}  // namespace

namespace {

// Records what the editor asked of it and where it was installed.
class RecordingPart : public EditorParts {
  public:
    void attachProject(const ProjectPtr& project) override { attached = project; }
    // Keeps the calls in order, so that a test can tell which tool was asked for first.
    void showTool(ToolType tool) override { tools.push_back(tool); }
    ProjectPtr attached;
    std::vector<ToolType> tools;
};

}  // namespace

TEST_F(EditorScreen, InstalledPartsFillTheirPlacesAndGetTheControllersCalls) {
    auto first = std::make_shared<RecordingPart>();
    auto second = std::make_shared<RecordingPart>();
    QWidget* placedIn = nullptr;
    EditorWidgetServices services{.store = std::make_shared<ProjectListStore>(list)};
    // The installers hold references to this test's locals, which are declared before the editor
    // and so outlive it. They return the parts the editor is to call.
    services.installers = {[&](EditorWidget& editor) -> std::shared_ptr<EditorParts> {
                               placedIn = editor.timelinePlace();
                               return first;
                           },
                           [&](EditorWidget&) -> std::shared_ptr<EditorParts> { return second; }};
    // A second editor on the fixture's project, not shown and given no events. What follows
    // therefore checks what the constructor alone has done.
    EditorWidget editor(project, true, std::move(services));

    EXPECT_EQ(placedIn, editor.timelinePlace());
    // Both parts must get the calls, so one installer's part does not replace the other's. The
    // first tool reported is none, as nothing is selected when an editor starts.
    for (const auto& part : {first, second}) {
        EXPECT_EQ(part->attached, project);
        ASSERT_FALSE(part->tools.empty());
        EXPECT_EQ(part->tools.front(), ToolType::none);
    }
}
