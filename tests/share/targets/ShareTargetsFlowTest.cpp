// The share screen's outside targets through its controller: the feed target saves, then opens
// Instagram on that very video or says it is not found; the story target says when it cannot
// open Instagram and leaves the pasteboard alone; the social camera says it is not available.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "lumvik/share/ShareController.h"

using namespace lumvik;
using namespace platform::share;

namespace {

// Drives ShareController's outside share targets against a real movie file in a temporary folder.
// SetUp writes the movie, and open() builds a controller over it, gives it the fixture's
// pasteboard and has it prepare its copy before a test shares anything. The fake desktop records
// alerts and counts clipboard uses, while the url opener decides which link schemes can be opened.
// Controllers opened within one test share the desktop, the pasteboard and the videos folder, so a
// test clears the alerts before its next scenario.
struct FakeDesktop : ShareDesktop {
    void showAlert(const QString& message) override { alerts << message; }
    QString chooseSavePath(const QString&) override { return {}; }
    void showInFolder(const QString&, std::function<void(bool)> done) override { done(true); }
    void copyToClipboard(const QString&, const QList<QUrl>&) override { ++clipboardUses; }
    QStringList alerts;
    int clipboardUses = 0;
};

class Targets : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only the source folder is made here; the videos folder is left for the save to create.
        ASSERT_TRUE(QDir(root.path()).mkdir("documents"));
        movie = root.filePath("documents/result.mov");
        QFile file(movie);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("movie bytes");
    }
    std::unique_ptr<ShareController> open(ShareTargets targets) {
        // This replaces whatever pasteboard the caller set, so the fixture sees what any
        // controller lays on it.
        targets.pasteboard = pasteboard;
        auto controller = std::make_unique<ShareController>(movie, desktop, videos(), nullptr,
                                                            std::move(targets));
        // The targets share this copy, so it has to be asked for before the first share.
        controller->prepareCopy();
        return controller;
    }
    static ShareTargets opening(std::shared_ptr<UrlOpener> opener) {
        ShareTargets targets;
        targets.opener = std::move(opener);
        return targets;
    }
    QString videos() const { return root.filePath("videos"); }
    // A folder that does not exist lists as empty, so this also works before anything was saved.
    QStringList savedVideos() const { return QDir(videos()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir root;
    QString movie;
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::shared_ptr<MemoryPasteboard> pasteboard = std::make_shared<MemoryPasteboard>();
};

TEST_F(Targets, TheFeedOpensInstagramOnTheVideoItSavedOnce) {
    auto instagram = std::make_shared<DesktopUrlOpener>(QStringList{"instagram"});
    auto controller = open(opening(instagram));
    controller->openInstagramLibrary();
    controller->openInstagramLibrary();
    // The second share reuses the movie the first saved instead of saving it again.
    const QStringList saved = savedVideos();
    ASSERT_EQ(saved.size(), 1);
    ASSERT_EQ(instagram->opened().size(), 2);
    for (const QUrl& link : instagram->opened()) {
        EXPECT_EQ(link.toString(QUrl::RemoveQuery), "instagram://library");
        // The identifier is the saved file's bare name, not its path. Decoding it fully keeps
        // percent-encoding in the link from affecting the comparison.
        EXPECT_EQ(QUrlQuery(link).queryItemValue("LocalIdentifier", QUrl::FullyDecoded),
                  saved[0]);
    }
    EXPECT_TRUE(desktop->alerts.isEmpty());
}

TEST_F(Targets, OnTheDesktopTheFeedSavesThenSaysInstagramIsNotFound) {
    auto controller = open(ShareTargets());
    controller->openInstagramLibrary();
    // The save comes before the attempt to open Instagram, so the video stays saved although the
    // app is not found.
    EXPECT_EQ(savedVideos().size(), 1);
    EXPECT_EQ(desktop->alerts, QStringList{"Instagram not found"});

    // A library link setting that makes no valid link.
    desktop->alerts.clear();
    ShareTargets broken;
    broken.settings.instagramLibraryUrl = "no scheme here ";
    open(broken)->openInstagramLibrary();
    EXPECT_EQ(desktop->alerts, QStringList{"Can't share video"});
}

TEST_F(Targets, TheStoryLaysTheMovieOnlyWhenInstagramOpens) {
    auto desktopController = open(ShareTargets());
    desktopController->shareToInstaStory();
    ASSERT_EQ(desktop->alerts.size(), 1);
    EXPECT_TRUE(desktop->alerts[0].contains("instagram-stories://share"));
    // Checked before the second half, which lays a movie on this same pasteboard.
    EXPECT_EQ(pasteboard->changeCount(), 0);
    EXPECT_EQ(desktop->clipboardUses, 0);

    desktop->alerts.clear();
    auto instagram = std::make_shared<DesktopUrlOpener>(QStringList{"instagram-stories"});
    open(opening(instagram))->shareToInstaStory();
    EXPECT_TRUE(desktop->alerts.isEmpty());
    ASSERT_EQ(pasteboard->items().size(), 1);
    // The pasteboard carries the movie's contents, not a path or link to the file.
    EXPECT_EQ(pasteboard->items()[0].value("com.instagram.sharedSticker.backgroundVideo"),
              QByteArray("movie bytes"));
}

TEST_F(Targets, TheSocialCameraSaysItIsNotAvailableAndTheTargetsNeedACopy) {
    auto controller = open(ShareTargets());
    controller->shareToSnapchat();
    // The answer comes through the event loop. The wait ends at the first alert, or after 20
    // passes of at most 5 ms each, about 100 ms.
    for (int i = 0; i < 20 && desktop->alerts.isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(desktop->alerts.size(), 1);
    EXPECT_TRUE(desktop->alerts[0].contains("not available on this platform"));

    desktop->alerts.clear();
    // Removed before the controller is opened, so there is nothing for prepareCopy() to copy.
    QFile::remove(movie);
    // Both Instagram schemes can be opened here, so the silence below comes from the missing copy
    // and not from a refused link.
    auto instagram =
        std::make_shared<DesktopUrlOpener>(QStringList{"instagram", "instagram-stories"});
    auto without = open(opening(instagram));
    without->openInstagramLibrary();
    without->shareToInstaStory();
    without->shareToSnapchat();
    // Lets an alert that is still queued arrive before the checks that there is none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(desktop->alerts.isEmpty());
    EXPECT_TRUE(instagram->opened().isEmpty());
    EXPECT_TRUE(savedVideos().isEmpty());
}

}  // namespace
