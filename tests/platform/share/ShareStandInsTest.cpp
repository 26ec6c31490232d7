// The desktop's sharing stand-ins: the opener takes no phone link, the pasteboard forgets its
// items at their expiry, the kits fail at once saying why, and the settings' defaults.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/share/Pasteboard.h"
#include "platform/share/ShareServiceSettings.h"
#include "platform/share/SocialKits.h"
#include "platform/share/UrlOpener.h"

using namespace platform::share;

namespace {

TEST(DesktopUrlOpener, TakesOnlyTheSchemesItIsGiven) {
    // Built without schemes, the opener refuses even an ordinary https link.
    DesktopUrlOpener desktop;
    for (const char* link : {"instagram-stories://share", "instagram://library?LocalIdentifier=a",
                             "https://example.org"}) {
        EXPECT_FALSE(desktop.canOpenURL(QUrl(link))) << link;
        EXPECT_FALSE(desktop.openURL(QUrl(link))) << link;
    }
    EXPECT_TRUE(desktop.opened().isEmpty());

    DesktopUrlOpener taking({"instagram-stories"});
    EXPECT_TRUE(taking.canOpenURL(QUrl("instagram-stories://share")));
    EXPECT_FALSE(taking.canOpenURL(QUrl("instagram://library")));
    EXPECT_TRUE(taking.openURL(QUrl("instagram-stories://share")));
    // One entry, from openURL; the two canOpenURL questions recorded nothing.
    EXPECT_EQ(taking.opened(), QList<QUrl>{QUrl("instagram-stories://share")});
}

TEST(MemoryPasteboard, ItemsLastUntilTheirExpirationDate) {
    QDateTime now = QDateTime::fromSecsSinceEpoch(1000000, Qt::UTC);
    // The board asks this function for the time, so moving now ages the items without any waiting.
    MemoryPasteboard board([&] { return now; });
    const QList<QVariantMap> items{{{"key", QByteArray("bytes")}}};
    board.setItems(items, now.addSecs(300));
    EXPECT_EQ(board.changeCount(), 1);
    now = now.addSecs(299);
    EXPECT_EQ(board.items(), items);
    // Exactly 300 seconds: an item is already gone at its expiration date, while at 299 it was
    // still there.
    now = now.addSecs(1);
    EXPECT_TRUE(board.items().isEmpty());
    // Without a date they stay.
    board.setItems(items, {});
    now = now.addDays(30);
    EXPECT_EQ(board.items(), items);
    // The count follows the two setItems calls; the expiry in between did not add to it.
    EXPECT_EQ(board.changeCount(), 2);
}

TEST(DesktopKits, FailAtOnceSayingTheyAreNotAvailable) {
    DesktopLoginKit login;
    int failures = 0, answers = 0;
    // The counters are read right after the call with no event loop run, so the failure has to
    // arrive from within fetchUserData.
    login.fetchUserData(
        "{me{displayName}}", {}, [&](std::optional<QVariantMap>) { ++answers; },
        [&](KitError error) {
            ++failures;
            EXPECT_TRUE(error.localizedDescription.contains("not available on this platform"));
        });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(answers, 0);

    bool called = false;
    login.login(nullptr, [&](bool success, std::optional<KitError> error) {
        called = true;
        EXPECT_FALSE(success);
        // ASSERT_TRUE leaves only this lambda, which is enough to keep the next line from reading
        // an empty optional.
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->localizedDescription.contains("not available on this platform"));
    });
    EXPECT_TRUE(called);

    DesktopCameraKit camera;
    // login left the flag true; without this reset the last check would pass even if startSending
    // never called back.
    called = false;
    camera.startSending(
        {QUrl::fromLocalFile("/tmp/a.mov"), {}, "caption", {}}, [&](std::optional<KitError> error) {
            called = true;
            ASSERT_TRUE(error);
            EXPECT_TRUE(error->localizedDescription.contains("not available on this platform"));
        });
    EXPECT_TRUE(called);
}

TEST(ShareServiceSettings, DefaultsAreTheAppsLinksAndSettingsWin) {
    const ShareServiceSettings defaults = ShareServiceSettings::defaults();
    EXPECT_EQ(defaults.instagramStoriesUrl, "instagram-stories://share");
    EXPECT_EQ(defaults.instagramLibraryUrl, "instagram://library?LocalIdentifier=");
    EXPECT_TRUE(defaults.snapClientId.isEmpty());
    EXPECT_TRUE(defaults.snapAttachmentLink.isEmpty());

    QTemporaryDir folder;
    // Declared after the folder, the settings are destroyed first, so pending writes go out while
    // the folder still exists.
    QSettings file(folder.filePath("lumvik.conf"), QSettings::IniFormat);
    // The surrounding spaces test trimming: "  client-123 " is read back as "client-123".
    file.setValue("share/snapClientId", "  client-123 ");
    file.setValue("share/snapAttachmentLink", "https://example.org/page");
    file.setValue("share/instagramStoriesUrl", "stories-test://share");
    const ShareServiceSettings read = ShareServiceSettings::read(file);
    EXPECT_EQ(read.snapClientId, "client-123");
    EXPECT_EQ(read.snapAttachmentLink, "https://example.org/page");
    EXPECT_EQ(read.instagramStoriesUrl, "stories-test://share");
    EXPECT_EQ(read.instagramLibraryUrl, defaults.instagramLibraryUrl);
}

}  // namespace
