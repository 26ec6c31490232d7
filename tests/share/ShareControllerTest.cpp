// The share screen's logic: the copy of the exported movie and the desktop targets, over a fake
// desktop.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "ModelFixture.h"
#include "lumvik/share/ShareController.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Puts a recorder in the desktop's place and checks the controller's work on real files. A test
// usually calls open(), which builds the controller and makes its time-stamped copy, then triggers
// targets and compares the files on disk, the recorded calls and lastSaved(). The user's choice in
// the save dialog is set beforehand, and the file manager's answer is held back until a test gives
// it. Fixture and controller share the recorder, so its records can still be read after the
// controller is gone.
struct FakeDesktop : ShareDesktop {
    void showAlert(const QString& message) override { alerts << message; }
    QString chooseSavePath(const QString& suggested) override {
        suggestions << suggested;
        return chosen;
    }
    void showInFolder(const QString& path, std::function<void(bool)> done) override {
        shown << path;
        // The callback is kept, not called, so a test decides when the answer comes, even after
        // the controller has been destroyed.
        answers.push_back(std::move(done));
    }
    void copyToClipboard(const QString& text, const QList<QUrl>& files) override {
        // Both parts are replaced on each call, so a test sees the last call's content alone, as
        // on a real clipboard.
        clipText = text;
        clipFiles = files;
    }
    QStringList alerts, suggestions, shown;
    // Returned by chooseSavePath(); while it is null it plays a cancelled dialog.
    QString chosen;
    std::vector<std::function<void(bool)>> answers;  // the file manager's, given later
    QString clipText;
    QList<QUrl> clipFiles;
};

// Each test starts with an exported movie in place and with a path for the videos folder, but not
// the folder itself. The controller makes that folder when it first has something to put there.
class Share : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        writeFile(document("result.mov"), "movie bytes");
        videos = root.filePath("videos");
    }
    // The copy is attempted before the controller is handed out, so ready(), message() and
    // sharePath() already have their results. A test that needs the movie missing must remove it
    // before this call.
    std::unique_ptr<ShareController> open() {
        auto controller =
            std::make_unique<ShareController>(document("result.mov"), desktop, videos);
        controller->prepareCopy();
        return controller;
    }
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    QString videos;
};

// "Saved" and, on a line of its own, where.
QString savedAlert(const QString& path) {
    // U+2068 and U+2069 are Unicode's isolate marks: they keep the direction of the path's text
    // from mixing with the words around it. Exact comparisons fail without them.
    return QString("Saved\n") + QChar(0x2068) + path + QChar(0x2069);
}

// A file that cannot be opened gives an empty array, so a missing copy fails the comparison with
// "movie bytes" instead of stopping the test.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(Share, TheCopyIsTimeStampedBesideTheMovieAndGoesOnClosingOnce) {
    auto controller = open();
    ASSERT_TRUE(controller->ready());
    const QString copy = controller->sharePath();
    EXPECT_EQ(QFileInfo(copy).dir(), QDir(documents()));
    // Accepts a name such as 2026-12-18-04-41-50.123.mov. Both ends are anchored, so an added "
    // (2)" or a second suffix would fail.
    EXPECT_TRUE(QFileInfo(copy).fileName().contains(
        QRegularExpression(R"(^\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.\d{3}\.mov$)")));
    EXPECT_EQ(contents(copy), "movie bytes");
    int closed = 0;
    QObject::connect(controller.get(), &ShareController::closed, [&] { ++closed; });
    controller->close();
    // The second call must not emit closed again. Closing removes the time-stamped copy and leaves
    // the exported movie where it is.
    controller->close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(document("result.mov")));
}

TEST_F(Share, WithoutAMovieTheTargetsDoNothingAndSayWhy) {
    QFile::remove(document("result.mov"));
    auto controller = open();
    EXPECT_FALSE(controller->ready());
    // The reason is given through message(), not through an alert: the alerts are still empty
    // after three targets have been tried.
    EXPECT_FALSE(controller->message().isEmpty());
    controller->saveToVideos();
    controller->shareMore();
    controller->copyFile();
    EXPECT_TRUE(desktop->alerts.isEmpty());
    EXPECT_TRUE(desktop->clipFiles.isEmpty());
    // The folder was not even created, so the targets stopped before any work on files.
    EXPECT_FALSE(QDir(videos).exists());
}

TEST_F(Share, SavingToVideosKeepsOneMovieAndSaysWhereItIs) {
    // Saved, then saved again; copied to the clipboard, then saved: one movie in the videos
    // folder each time, named after the share copy, and the second alert names it.
    for (const bool copiedFirst : {false, true}) {
        SCOPED_TRACE(copiedFirst);
        // Both rounds use the same folder and recorder. Left over from the first round, a movie
        // and its alerts would upset the counts of one file and two alerts.
        QDir(videos).removeRecursively();
        desktop->alerts.clear();
        auto controller = open();
        if (copiedFirst)
            controller->copyFile();
        else
            controller->saveToVideos();
        controller->saveToVideos();
        const QString name = QFileInfo(controller->sharePath()).fileName();
        // copyFile() also puts the movie in the videos folder under the share copy's name, and the
        // save after it has to find that file rather than add a "(2)" beside it.
        EXPECT_EQ(QDir(videos).entryList(QDir::Files), QStringList{name});
        const QString saved = QDir(videos).filePath(name);
        EXPECT_EQ(contents(saved), "movie bytes");
        EXPECT_EQ(controller->lastSaved(), saved);
        ASSERT_EQ(desktop->alerts.size(), 2);
        // After copyFile() the first alert belongs to the clipboard target, so its exact text is
        // checked only in the round that saved first.
        if (!copiedFirst) EXPECT_EQ(desktop->alerts.first(), savedAlert(saved));
        EXPECT_TRUE(desktop->alerts.last().contains(QChar(0x2068) + saved + QChar(0x2069)))
            << desktop->alerts.last().toStdString();
    }
}

TEST_F(Share, ASavedMovieDeletedSinceIsSavedAgain) {
    auto controller = open();
    controller->saveToVideos();
    // lastSaved() goes on naming a file that is no longer there, so the next save has to look at
    // the disk instead of trusting its own record.
    QFile::remove(controller->lastSaved());
    controller->saveToVideos();
    EXPECT_EQ(contents(controller->lastSaved()), "movie bytes");
    // Two equal alerts mean that the second save used the same path again: the deleted file had
    // freed its name, so no number was added.
    EXPECT_EQ(desktop->alerts, QStringList(2, savedAlert(controller->lastSaved())));
}

TEST_F(Share, SaveAsCopiesWhereTheUserChose) {
    auto controller = open();
    controller->saveAs();  // cancelled
    EXPECT_TRUE(desktop->alerts.isEmpty());
    ASSERT_EQ(desktop->suggestions.size(), 1);
    // The dialog is offered a place under the videos folder even though nothing has been saved
    // there yet.
    EXPECT_TRUE(desktop->suggestions.first().startsWith(videos));
    desktop->chosen = root.filePath("mine.mov");
    controller->saveAs();
    EXPECT_EQ(contents(desktop->chosen), "movie bytes");
    controller->showInFolder();
    EXPECT_EQ(desktop->shown, QStringList{desktop->chosen}) << "the last saved copy is shown";
    // The parent folder does not exist, so the copy fails, and saveAs() has to say so.
    desktop->chosen = root.filePath("no-such-folder/x.mov");
    controller->saveAs();
    EXPECT_TRUE(desktop->alerts.last().contains("could not be saved"));
}

// The dialog adds ".mov" only to a name without any suffix: a name with a dot of its own, or the
// suggested time-stamped name without its ".mov", is still saved as a movie, and the alert says
// where.
TEST_F(Share, SaveAsKeepsTheMovieSuffix) {
    // Occupies the name that "taken.final" becomes once the suffix is added. That row must
    // therefore end at "taken.final (2).mov" and leave these bytes as they are.
    writeFile(root.filePath("taken.final.mov"), "the user's own");
    // Only the last suffix counts, and its case does not: "loud.MOV" stays as typed, while
    // "notes.mov.txt" ends in .txt and gets a further ".mov".
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"mine.mov", "mine.mov"},
        {"holiday.final", "holiday.final.mov"},
        {"2026-12-18-04-41-50.123", "2026-12-18-04-41-50.123.mov"},
        {"loud.MOV", "loud.MOV"},
        {"notes.mov.txt", "notes.mov.txt.mov"},
        {"taken.final", "taken.final (2).mov"},
    };
    auto controller = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        desktop->chosen = root.filePath(c.typed);
        controller->saveAs();
        const QString saved = root.filePath(c.saved);
        EXPECT_EQ(contents(saved), "movie bytes");
        EXPECT_EQ(controller->lastSaved(), saved);
        // With no alert at all, value() gives an empty string and an ordinary failed check, where
        // last() on an empty list would be invalid.
        EXPECT_EQ(desktop->alerts.value(desktop->alerts.size() - 1), savedAlert(saved));
        // Where the suffix was added, no file may be left under the name as typed.
        if (QString(c.typed) != c.saved) {
            EXPECT_FALSE(QFile::exists(desktop->chosen));
        }
    }
    EXPECT_EQ(contents(root.filePath("taken.final.mov")), "the user's own");
}

// The file manager's helper answers later: a failure is said then, a success is silent, and an
// answer after the screen has gone is dropped.
TEST_F(Share, ShowInFolderSaysSoWhenTheFileManagerCouldNotBeOpened) {
    auto controller = open();
    // Success has to come first: a failure adds an alert, and the next round's check that nothing
    // has been said yet would then fail.
    for (const bool opened : {true, false}) {
        controller->showInFolder();
        ASSERT_EQ(desktop->answers.size(), 1u);
        EXPECT_TRUE(desktop->alerts.isEmpty()) << "nothing is said before the answer";
        // The list is emptied before the callback runs, so the next round again finds exactly one
        // answer waiting.
        std::exchange(desktop->answers, {}).front()(opened);
        EXPECT_EQ(desktop->alerts.size(), opened ? 0 : 1);
    }
    EXPECT_TRUE(desktop->alerts.value(0).contains("No file manager could be opened on"));
    // Nothing has been saved in this test, so the folder in question is the one that holds the
    // export.
    EXPECT_TRUE(desktop->alerts.value(0).contains(documents()));
    controller->showInFolder();
    // The recorder still holds a callback from the destroyed controller. Calling it with a failure
    // must add no alert, so the count stays at the 1 from the loop.
    controller.reset();
    desktop->answers.front()(false);
    EXPECT_EQ(desktop->alerts.size(), 1);
}

TEST_F(Share, ClipboardTargetsCarryAFileThatOutlivesTheScreen) {
    auto controller = open();
    controller->copyFile();
    ASSERT_EQ(desktop->clipFiles.size(), 1);
    const QUrl copied = desktop->clipFiles.first();
    EXPECT_TRUE(desktop->clipText.isEmpty());
    // The clipboard gets the file in the videos folder, not the time-stamped copy, because close()
    // deletes that one and a later paste would find nothing.
    EXPECT_EQ(QFileInfo(copied.toLocalFile()).dir(), QDir(videos));
    // One copy in the videos folder serves both targets; copying the file says where it is.
    controller->shareMore();
    EXPECT_EQ(desktop->clipText, ShareController::promotionText + "\n" + copied.toString());
    EXPECT_EQ(desktop->clipFiles, QList<QUrl>{copied});
    EXPECT_EQ(QDir(videos).entryList(QDir::Files).size(), 1);
    ASSERT_EQ(desktop->alerts.size(), 1);
    EXPECT_TRUE(desktop->alerts.first().contains(copied.toLocalFile()));

    controller->close();
    controller.reset();
    EXPECT_EQ(contents(copied.toLocalFile()), "movie bytes") << "a later paste still finds it";
}

TEST_F(Share, ClipboardTargetsReuseTheSavedCopyWhileItIsThere) {
    auto controller = open();
    controller->saveToVideos();
    const QString saved = controller->lastSaved();
    controller->copyFile();
    EXPECT_EQ(desktop->clipFiles, QList<QUrl>{QUrl::fromLocalFile(saved)});
    // Deleted behind the screen's back: a new one is made.
    QFile::remove(saved);
    controller->copyFile();
    ASSERT_EQ(desktop->clipFiles.size(), 1);
    // Only the existence of a new file is checked, since its name is not part of the rule.
    EXPECT_TRUE(QFileInfo(desktop->clipFiles.first().toLocalFile()).isFile());
    // The videos folder cannot be made: said, and the clipboard is left alone.
    desktop->clipFiles.clear();
    QDir(videos).removeRecursively();
    // A plain file at this path keeps the folder from being made, whatever rights the user running
    // the test has.
    writeFile(videos, "a file where the folder was");
    controller->shareMore();
    // The list was cleared before the call, so finding it empty shows that no file was put on the
    // clipboard.
    EXPECT_TRUE(desktop->clipFiles.isEmpty());
    EXPECT_TRUE(desktop->alerts.last().contains(videos));
}

TEST_F(Share, UniqueNamesCountUpFromTwo) {
    QDir().mkpath(videos);
    for (const char* name : {"a.mov", "a (2).mov", "b"}) writeFile(QDir(videos).filePath(name));
    // "a.mov" and "a (2).mov" are taken, so the count goes on to 3, and the number stands before
    // the suffix. "b" has no suffix and gets it at the end; "c.mov" is free and comes back
    // unchanged.
    EXPECT_EQ(ShareController::uniqueName(videos, "a.mov"), "a (3).mov");
    EXPECT_EQ(ShareController::uniqueName(videos, "b"), "b (2)");
    EXPECT_EQ(ShareController::uniqueName(videos, "c.mov"), "c.mov");
}

}  // namespace
