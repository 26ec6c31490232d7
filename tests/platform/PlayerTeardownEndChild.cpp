// A program that ends while a player it let go of is still being torn down: the teardown must
// finish while the application object still stands, not be cut off by the process's end.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <thread>

#include "PlayerTestSupport.h"
#include "platform/media/Player.h"

using namespace platform::media;

namespace {

class SlowToEndCompositor : public playertest::LiveValueCompositor {
  public:
    SlowToEndCompositor() : LiveValueCompositor(std::make_shared<std::atomic<int>>(90)) {}
    ~SlowToEndCompositor() override {
        // Long enough for main to return and the application object to start going.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::printf("%s\n", QCoreApplication::instance() ? "ended while the application stood"
                                                          : "ended after the application went");
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Time duration = Time::make(2, 1);
    auto video = std::make_shared<VideoComposition>(
        *playertest::liveValueComposition(duration, std::make_shared<std::atomic<int>>(0)));
    video->customVideoCompositorFactory = [] { return std::make_shared<SlowToEndCompositor>(); };
    PlayerItemPtr item = PlayerItem::itemWithAsset(playertest::emptyComposition(duration));
    item->videoComposition = video;
    {
        Player player(item);
        if (!playertest::waitFor([&] { return player.currentFrame() != nullptr; })) {
            std::printf("no frame\n");
            return 1;
        }
        player.play();
    }
    return 0;
}
