// Players torn down while their pipelines decode: destroyed at once, mid-seek, from a seek's own
// completion, or their item replaced while the worker decodes, over compositions whose tracks
// open several movies side by side (one of them missing, as after a failed export) and movies
// already opened ahead on the decoder shelf. Many short rounds: a use after free or a decoder
// shared between threads shows as a crash here, or as a report under the sanitizers.

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>

#include "ChildProcess.h"
#include "MediaClips.h"
#include "PlayerTestSupport.h"
#include "platform/media/Asset.h"
#include "platform/media/DecoderShelf.h"
#include "platform/media/Player.h"

using namespace platform::media;
using playertest::waitFor;

namespace {

// Draws nothing from its sources: an opaque frame at once, on the pipeline's thread.
class BlankCompositor : public VideoCompositor {
  public:
    std::optional<QVariantMap> sourcePixelBufferAttributes() const override { return {}; }
    QVariantMap requiredPixelBufferAttributesForRenderContext() const override { return {}; }
    void renderContextChanged(RenderContextPtr context) override { context_ = std::move(context); }
    void startRequest(RequestPtr request) override {
        request->finishWithComposedVideoFrame(context_->newPixelBuffer());
    }
    void cancelAllPendingVideoCompositionRequests() override {}

  private:
    RenderContextPtr context_;
};

struct Movies {
    QStringList present;  // copies of the counter clip, each its own file
    QString missing;      // read once, then removed
};

const Movies& movies() {
    static const Movies made = [] {
        Movies m;
        const QString clip = mediaclips::sharedCounterClip();
        if (clip.isEmpty()) return m;
        for (const char* name : {"/teardown-a.mov", "/teardown-b.mov"}) {
            const QString copy = mediaclips::sharedFolder() + name;
            if (QFile::exists(copy) || QFile::copy(clip, copy)) m.present << copy;
        }
        m.missing = mediaclips::sharedFolder() + "/teardown-missing.mov";
        QFile::copy(clip, m.missing);
        return m;
    }();
    return made;
}

// One video track per movie, each over the movie's whole length; an instruction without
// required tracks asks for every one, so the first frame opens them all side by side.
PlayerItemPtr itemOf(const QStringList& paths) {
    auto composition = std::make_shared<MutableComposition>();
    for (const QString& path : paths) {
        const AssetPtr asset = Asset::make(path);
        const auto tracks = asset->tracksWithMediaType(MediaType::video);
        if (tracks.empty()) return nullptr;
        const auto track = composition->addMutableTrack(MediaType::video);
        if (!track->insertTimeRange(tracks.front()->timeRange, tracks.front(), Time::zero()))
            return nullptr;
    }
    auto video = std::make_shared<VideoComposition>();
    video->renderSize = QSizeF(32, 24);
    video->frameDuration = Time::make(1, 30);
    auto instruction = std::make_shared<VideoCompositionInstruction>();
    instruction->range = {Time::zero(), composition->duration()};
    video->instructions.push_back(instruction);
    video->customVideoCompositorFactory = [] { return std::make_shared<BlankCompositor>(); };
    PlayerItemPtr item = PlayerItem::itemWithAsset(composition);
    item->videoComposition = video;
    return item;
}

struct Items {
    PlayerItemPtr playing;  // every present movie
    PlayerItemPtr failing;  // the present movies and the missing one
    PlayerItemPtr missing;  // the missing one alone
};

const Items& items() {
    static const Items made = [] {
        Items i;
        const Movies& m = movies();
        if (m.present.size() != 2) return i;
        i.playing = itemOf(m.present);
        i.failing = itemOf(m.present + QStringList{m.missing});
        i.missing = itemOf({m.missing});
        QFile::remove(m.missing);
        return i;
    }();
    return made;
}

Time millis(int ms) {
    return Time::make(ms, 1000);
}

}  // namespace

TEST(PlayerTeardown, APlayerGoesSafelyWhateverItsPipelineIsDoing) {
    const Items& made = items();
    ASSERT_TRUE(made.playing && made.failing && made.missing);
    auto* random = QRandomGenerator::global();
    enum class Way { atOnce, midSeek, inCompletion, replacedWhileDecoding, fromTheShelf };
    const Way ways[] = {Way::atOnce, Way::midSeek, Way::inCompletion, Way::replacedWhileDecoding,
                        Way::fromTheShelf};
    for (int round = 0; round < 12; ++round) {
        for (const Way way : ways) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", way " << int(way));
            const PlayerItemPtr& item = round % 2 ? made.failing : made.playing;
            if (way == Way::fromTheShelf)
                for (const QString& path : movies().present)
                    DecoderShelf::shared().prepare(path, millis(random->bounded(2000)));
            auto player = std::make_unique<Player>(item);
            switch (way) {
                case Way::atOnce:
                    player->play();
                    break;
                case Way::midSeek:
                    for (int k = 0; k < 3; ++k) player->seekToTime(millis(random->bounded(3000)));
                    break;
                case Way::inCompletion: {
                    bool gone = false;
                    player->seekToTime(millis(random->bounded(3000)), [&](bool) {
                        player.reset();
                        gone = true;
                    });
                    player->play();
                    waitFor([&] { return gone; }, 300);
                    break;
                }
                case Way::replacedWhileDecoding:
                    player->play();
                    for (int k = 0; k < 3; ++k) {
                        playertest::runEventsFor(random->bounded(5));
                        player->replaceCurrentItemWithPlayerItem(k % 2 ? made.failing
                                                                       : made.playing);
                    }
                    break;
                case Way::fromTheShelf:
                    player->seekToTime(millis(random->bounded(3000)));
                    player->play();
                    break;
            }
            if (player) playertest::runEventsFor(random->bounded(20));
            player.reset();
        }
    }
    // The shelf closes what nobody took; a player's frames never wait for it.
    playertest::runEventsFor(10);
}

TEST(PlayerTeardown, AReplacedItemsLateFailureIsNotTheNewItems) {
    const Items& made = items();
    ASSERT_TRUE(made.playing && made.missing);
    Player player(made.missing);
    // Its worker fails meanwhile; the failure waits in the event queue.
    QThread::msleep(1000);
    player.replaceCurrentItemWithPlayerItem(made.playing);
    ASSERT_TRUE(waitFor([&] { return player.currentFrame() != nullptr; }));
    playertest::runEventsFor(50);
    EXPECT_TRUE(player.error().isEmpty()) << player.error().toStdString();
}

namespace {

// A compositor that is slow to end: its end waits until the test lets it go (or 5 s pass), as a
// compositor waiting for the GPU and for its threads does. It notes the threads it was made and
// ended on.
struct EndGate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<bool> ended{false};
    std::atomic<bool> madeOnCaller{false};
    std::atomic<bool> endedOnCaller{false};
    QThread* caller = QThread::currentThread();
};

class SlowToEndCompositor : public playertest::LiveValueCompositor {
  public:
    explicit SlowToEndCompositor(std::shared_ptr<EndGate> gate)
        : LiveValueCompositor(std::make_shared<std::atomic<int>>(90)), gate_(std::move(gate)) {
        gate_->madeOnCaller = QThread::currentThread() == gate_->caller;
    }
    ~SlowToEndCompositor() override {
        gate_->opened.wait_for(std::chrono::seconds(5));
        gate_->endedOnCaller = QThread::currentThread() == gate_->caller;
        gate_->ended = true;
    }

  private:
    std::shared_ptr<EndGate> gate_;
};

PlayerItemPtr slowToEndItem(const std::shared_ptr<EndGate>& gate) {
    const Time duration = Time::make(2, 1);
    auto video = std::make_shared<VideoComposition>(
        *playertest::liveValueComposition(duration, std::make_shared<std::atomic<int>>(0)));
    video->customVideoCompositorFactory = [gate] {
        return std::make_shared<SlowToEndCompositor>(gate);
    };
    PlayerItemPtr item = PlayerItem::itemWithAsset(playertest::emptyComposition(duration));
    item->videoComposition = video;
    return item;
}

}  // namespace

// The thread that lets go of a player (the GUI thread) neither makes its pipeline nor waits for
// the pipeline's end: both take long with a real compositor and decoders.
TEST(PlayerTeardown, ThePipelineIsMadeAndEndedAwayFromThePlayersThread) {
    enum class Way { destroyed, replaced, replacedWithNothing };
    for (const Way way : {Way::destroyed, Way::replaced, Way::replacedWithNothing}) {
        SCOPED_TRACE(testing::Message() << "way " << int(way));
        auto gate = std::make_shared<EndGate>();
        auto player = std::make_unique<Player>(slowToEndItem(gate));
        ASSERT_TRUE(waitFor([&] { return player->currentFrame() != nullptr; }));
        player->play();
        playertest::runEventsFor(30);

        switch (way) {
            case Way::destroyed:
                player.reset();
                break;
            case Way::replaced:
                player->replaceCurrentItemWithPlayerItem(
                    slowToEndItem(std::make_shared<EndGate>()));
                break;
            case Way::replacedWithNothing:
                player->replaceCurrentItemWithPlayerItem(nullptr);
                break;
        }
        EXPECT_FALSE(gate->ended) << "the caller waited for the pipeline's end";
        gate->open.set_value();
        EXPECT_TRUE(waitFor([&] { return gate->ended.load(); }));
        EXPECT_FALSE(gate->madeOnCaller);
        EXPECT_FALSE(gate->endedOnCaller);
        if (player) {
            // The new item plays on, its frames unmixed with the old one's.
            const auto before = player->statistics().shown;
            EXPECT_TRUE(waitFor([&] { return way == Way::replacedWithNothing ||
                                             player->statistics().shown > before; }));
            player.reset();
        }
    }
}

// The program ending while a player it let go of is torn down: the teardown ends before the
// application object goes, not cut off by the process's end.
TEST(PlayerTeardown, ATeardownUnderWayEndsBeforeTheApplicationGoes) {
    mediaclips::ChildProcess child;
    ASSERT_TRUE(child.start(QStringLiteral(PLAYER_TEARDOWN_END_CHILD), {},
                            {{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}}}));
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_TRUE(child.exitedNormally()) << child.errors().data();
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(child.output().trimmed().toStdString(), "ended while the application stood");
}
