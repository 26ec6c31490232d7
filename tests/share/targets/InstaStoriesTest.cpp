// The story target: what it lays on the pasteboard and for how long, given an opener that takes
// Instagram's link; and nothing at all with the desktop's opener or a missing movie.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "lumvik/share/targets/InstaStories.h"

using namespace lumvik;
using namespace platform::share;

namespace {

// Shares a small movie through an in-memory pasteboard and an opener that records the links it
// opened. The target and the pasteboard read the same clock, the fixture's now, so expiry is
// tested by moving that field instead of waiting. A share that succeeds leaves one pasteboard item
// and one opened link; one that fails leaves both untouched and explains itself through
// lastMessage() and lastFailure().
class Stories : public ::testing::Test {
  protected:
    void SetUp() override {
        movie = folder.filePath("movie.mov");
        QFile file(movie);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the movie's bytes");
    }
    InstaStories make(std::shared_ptr<UrlOpener> opener) {
        InstaStories stories(opener, pasteboard, "instagram-stories://share");
        // The clock reads now at each call, so later changes to the field are seen. It holds the
        // fixture's this, so the target must not outlive the test.
        stories.setClock([this] { return now; });
        return stories;
    }

    QTemporaryDir folder;
    QString movie;
    QDateTime now = QDateTime::fromSecsSinceEpoch(2000000000, Qt::UTC);
    std::shared_ptr<MemoryPasteboard> pasteboard =
        std::make_shared<MemoryPasteboard>([this] { return now; });
    // The list holds the link schemes this opener accepts; an opener built without a list refuses
    // the same link.
    std::shared_ptr<DesktopUrlOpener> instagram =
        std::make_shared<DesktopUrlOpener>(QStringList{"instagram-stories"});
};

TEST_F(Stories, TheMovieAloneGoesOnThePasteboardForFiveMinutesAndTheLinkOpens) {
    InstaStories stories = make(instagram);
    EXPECT_EQ(stories.urlScheme(), QUrl("instagram-stories://share"));
    ASSERT_TRUE(stories.shareVideo(QUrl::fromLocalFile(movie)));
    const QList<QVariantMap> items = pasteboard->items();
    // Stops the test on a wrong count, since items[0] would be out of range on an empty list.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].keys(), QStringList{"com.instagram.sharedSticker.backgroundVideo"});
    // The item carries the movie's bytes, not its path.
    EXPECT_EQ(items[0].value("com.instagram.sharedSticker.backgroundVideo").toByteArray(),
              "the movie's bytes");
    EXPECT_EQ(pasteboard->expirationDate(), now.addSecs(300));
    EXPECT_EQ(instagram->opened(), QList<QUrl>{QUrl("instagram-stories://share")});
    EXPECT_TRUE(stories.lastMessage().isEmpty());
    // Moves the clock to exactly the expiry time. The items must already be gone at 300 seconds,
    // not just after them.
    now = now.addSecs(300);
    EXPECT_TRUE(pasteboard->items().isEmpty());
}

TEST_F(Stories, AStickerAndALinkGoWithTheMovie) {
    InstaStories stories = make(instagram);
    // The sides differ, so swapped width and height would show in the size check.
    QImage sticker(8, 4, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it is filled before it is encoded.
    sticker.fill(Qt::green);
    ASSERT_TRUE(stories.shareVideo(QUrl::fromLocalFile(movie), sticker, "https://example.org/a"));
    const QVariantMap item = pasteboard->items().value(0);
    // Movie, sticker and link are three entries of one item, not three items.
    EXPECT_EQ(item.size(), 3);
    // The sticker travels as encoded image bytes, so it has to be decoded before its size can be
    // compared.
    const QImage decoded = QImage::fromData(
        item.value("com.instagram.sharedSticker.stickerImage").toByteArray(), "PNG");
    EXPECT_EQ(decoded.size(), QSize(8, 4));
    EXPECT_EQ(item.value("com.instagram.sharedSticker.contentURL").toString(),
              "https://example.org/a");
}

TEST_F(Stories, NothingIsLaidOrOpenedWhenInstagramOrTheMovieIsMissing) {
    struct Case {
        const char* name;
        bool desktopOpener;
        bool movieThere;
        QString said;
        InstaStories::Failure failure;
    };
    // The order of the rows matters: the second removes the movie for good, so it is missing in
    // the third as well. There both things are wrong, and the message about the link shows which
    // check comes first.
    const Case cases[] = {
        {"desktop opener", true, true, "Cannot open instagram-stories://share",
         InstaStories::Failure::cannotOpenStories},
        {"missing movie", false, false, "Cannot open " + QUrl::fromLocalFile(movie).toString(),
         InstaStories::Failure::unreadableMovie},
        // Instagram is asked before the movie is read: no movie is read for nothing.
        {"desktop opener, missing movie", true, false, "Cannot open instagram-stories://share",
         InstaStories::Failure::cannotOpenStories},
    };
    for (const Case& c : cases) {
        if (!c.movieThere) QFile::remove(movie);
        auto opener = c.desktopOpener ? std::make_shared<DesktopUrlOpener>() : instagram;
        // A new target for each row, so the message and the failure cannot be left over from the
        // row before.
        InstaStories stories = make(opener);
        EXPECT_FALSE(stories.shareVideo(QUrl::fromLocalFile(movie))) << c.name;
        EXPECT_EQ(stories.lastMessage(), c.said) << c.name;
        EXPECT_EQ(stories.lastFailure(), c.failure) << c.name;
        // The pasteboard is shared by the rows, so a count of 0 shows that none of them wrote to
        // it; an empty item list could also mean expired content.
        EXPECT_EQ(pasteboard->changeCount(), 0) << c.name;
        EXPECT_TRUE(opener->opened().isEmpty()) << c.name;
    }
}

}  // namespace
