// The social camera flows through a fake login and camera kit (a logged-in user, a login, a
// failed login, an answer that does not decode) and through the desktop's kits.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <deque>
#include <thread>

#include "lumvik/share/targets/SnapPost.h"

using namespace lumvik;
using namespace platform::share;

namespace {

// Runs the queued hops until nothing is left.
void drain() {
    // One hop may queue the next, so a single pass could stop halfway. The fixed 20 passes of at
    // most 5 ms bound the wait when a flow never ends.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Builds the answer's nesting of data, me and bitmoji. Without a bitmoji the key is absent
// altogether, which is not the same as an empty one.
QVariantMap profile(bool withBitmoji = true) {
    QVariantMap me{{"displayName", "Sam"}};
    if (withBitmoji) me.insert("bitmoji", QVariantMap{{"avatar", "https://a/1.png"}});
    return {{"data", QVariantMap{{"me", me}}}};
}

// Answers each profile query with the next scripted answer: a dictionary, or a failure when
// empty. Answers come from another thread, as a real kit's do.
struct FakeLoginKit : SocialLoginKit {
    void fetchUserData(const QString& query, const QVariantMap& variables, DataCallback success,
                       FailureCallback failure) override {
        queries << query;
        EXPECT_TRUE(variables.isEmpty());
        // Copied out before the pop, which destroys the queue's own element. A queue that has run
        // out counts as a failure, just like a scripted empty answer.
        const std::optional<QVariantMap> answer = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty()) answers.pop_front();
        // The join means the callback has already run, on the other thread, when this method
        // returns. A callback that waited for the calling thread would therefore deadlock.
        std::thread([=] {
            if (answer)
                success(answer);
            else
                failure(KitError{"not logged in"});
        }).join();
    }
    void login(QObject*, LoginCallback completion) override {
        ++logins;
        // Completes before login() returns, on the caller's thread. Success and error are set
        // separately, so a cancelled login can be played as false with no error.
        completion(loginSucceeds, loginError);
    }
    std::deque<std::optional<QVariantMap>> answers;
    QStringList queries;
    int logins = 0;
    bool loginSucceeds = true;
    std::optional<KitError> loginError;
};

struct FakeCameraKit : SocialCameraKit {
    void startSending(const SnapVideoContent& content, SendCallback completion) override {
        sent.push_back(content);
        // An empty error reports a successful send; the content is recorded in either case.
        completion(error);
    }
    std::vector<SnapVideoContent> sent;
    std::optional<KitError> error;
};

class Snap : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sticker has to exist on disk for the usual case, since a missing one is left out of
        // the content.
        sticker = folder.filePath("snap-ghost.png");
        QFile file(sticker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
    }
    std::shared_ptr<SnapPost> make(std::shared_ptr<SocialLoginKit> loginKit,
                                   std::shared_ptr<SocialCameraKit> cameraKit) {
        auto snap = SnapPost::make(loginKit, cameraKit, sticker, "https://example.org/page");
        // Set before share() is called, so that no message is lost. Each line said is kept in
        // order for the tests to compare.
        snap->onMessage = [this](const QString& line) { said << line; };
        return snap;
    }
    QTemporaryDir folder;
    QString sticker;
    QUrl video = QUrl::fromLocalFile("/tmp/copy.mov");
    QStringList said;
    std::shared_ptr<FakeLoginKit> login = std::make_shared<FakeLoginKit>();
    std::shared_ptr<FakeCameraKit> camera = std::make_shared<FakeCameraKit>();
};

TEST_F(Snap, ALoggedInUserGetsOneQueryAndOneSendWithTheContent) {
    login->answers = {profile()};
    // The test drops its only pointer to the flow at the end of this statement, before drain()
    // runs the hops, so the flow must not depend on its caller to stay alive.
    make(login, camera)->share(nullptr, video);
    drain();
    EXPECT_EQ(login->queries, QStringList{"{me{displayName, bitmoji{avatar}}}"});
    EXPECT_EQ(login->logins, 0);
    ASSERT_EQ(camera->sent.size(), 1u);
    EXPECT_EQ(camera->sent[0].videoUrl, video);
    EXPECT_EQ(camera->sent[0].stickerImagePath, sticker);
    EXPECT_EQ(camera->sent[0].caption, QStringLiteral("تطبيق Corvane"));
    EXPECT_EQ(camera->sent[0].attachmentUrl, "https://example.org/page");
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(Snap, LoginOutcomes) {
    struct Case {
        const char* name;
        std::deque<std::optional<QVariantMap>> answers;
        bool loginSucceeds;
        std::optional<KitError> loginError;
        // A flow asks once at first and once more only after a successful login. In the first case
        // the empty answer leads to a login, the second query gets the profile, and one send
        // follows: 2 queries, 1 send.
        int queries, sends;
        QStringList said;
    };
    const Case cases[] = {
        {"logs in", {std::nullopt, profile()}, true, std::nullopt, 2, 1, {}},
        {"login error", {std::nullopt}, false, KitError{"login refused"}, 1, 0, {"login refused"}},
        {"login cancelled", {std::nullopt}, false, std::nullopt, 1, 0, {}},
        {"still no profile after login",
         {std::nullopt, std::nullopt},
         true,
         std::nullopt,
         2,
         0,
         {}},
    };
    for (const Case& c : cases) {
        said.clear();
        // Fresh kits for each case start the counts of queries, logins and sends at zero. They
        // must be in place before make() hands them to the flow.
        login = std::make_shared<FakeLoginKit>();
        camera = std::make_shared<FakeCameraKit>();
        login->answers = c.answers;
        login->loginSucceeds = c.loginSucceeds;
        login->loginError = c.loginError;
        make(login, camera)->share(nullptr, video);
        drain();
        EXPECT_EQ(login->logins, 1) << c.name;
        EXPECT_EQ(login->queries.size(), c.queries) << c.name;
        EXPECT_EQ(int(camera->sent.size()), c.sends) << c.name;
        EXPECT_EQ(said, c.said) << c.name;
    }
}

TEST_F(Snap, AProfileWithoutTextsCountsButOneWithoutBitmojiEndsEverything) {
    // The bitmoji object is there but empty and the display name is missing; that is still a
    // profile, so the video is sent.
    login->answers = {
        QVariantMap{{"data", QVariantMap{{"me", QVariantMap{{"bitmoji", QVariantMap{}}}}}}}};
    make(login, camera)->share(nullptr, video);
    drain();
    EXPECT_EQ(camera->sent.size(), 1u);

    camera->sent.clear();
    // An answer that arrives without a bitmoji is not treated as being logged out: no login
    // follows, nothing is sent and nothing is said.
    login->answers = {profile(false)};
    make(login, camera)->share(nullptr, video);
    drain();
    EXPECT_EQ(login->logins, 0);
    EXPECT_TRUE(camera->sent.empty());
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(Snap, AFailedSendIsSaidAndAMissingStickerIsLeftOut) {
    login->answers = {profile()};
    camera->error = KitError{"camera busy"};
    // Removed after SetUp wrote it and before the flow is made. The video is still sent, with an
    // empty sticker path instead of one that leads nowhere.
    QFile::remove(sticker);
    make(login, camera)->share(nullptr, video);
    drain();
    ASSERT_EQ(camera->sent.size(), 1u);
    EXPECT_TRUE(camera->sent[0].stickerImagePath.isEmpty());
    EXPECT_EQ(said, QStringList{"camera busy"});
}

TEST_F(Snap, TheDesktopKitsFailTheLoginAndSendNothing) {
    auto desktopCamera = std::make_shared<DesktopCameraKit>();
    make(std::make_shared<DesktopLoginKit>(), desktopCamera)->share(nullptr, video);
    drain();
    // Stops here if nothing was said, as the next line reads the first message.
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains("not available on this platform")) << said[0].toStdString();
}

}  // namespace
