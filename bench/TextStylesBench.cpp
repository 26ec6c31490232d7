// lumvik-text-styles-bench: how long the text style panel takes, with the shipped styles, from
// being laid in to the first frame of every preview in view; each category in turn, then the
// panel again after it was cleared. Run it on two cores as CI has them:
//
//     taskset -c 0,1 build/bench/lumvik-text-styles-bench
//
// Prints one "name: value" line per figure.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/panels/text/widgets/TextAnimationView.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/store/SharedManager.h"
#include "platform/media/DecoderBudget.h"

using namespace lumvik;

namespace {

// Milliseconds until every preview in view shows a frame; -1 after 20 s.
qint64 untilFirstFrames(TextAnimationView& panel, const QElapsedTimer& timer, int* previews) {
    while (timer.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        const QList<int> visible = panel.collectionItem()->displayedItems();
        if (visible.isEmpty()) continue;
        bool all = true;
        for (int index : visible) {
            StyleItemCell* cell = panel.itemCell(index);
            auto* player = cell ? cell->videoView()->player() : nullptr;
            if (!player || !player->currentFrame()) all = false;
        }
        if (all) {
            *previews = int(visible.size());
            return timer.elapsed();
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TextAnimManager& catalogue = SharedManager::shared().textAnim;
    int styles = 0;
    for (const TextAnim& category : catalogue.categories) styles += int(category.templates.size());
    std::printf("text-styles shipped: %d in %d categories\n", styles,
                int(catalogue.categories.size()));
    // The GPU is made once per program; the panel finds it made, as in the editor.
    GpuRenderingDevice::shared();

    TextAnimationView panel(catalogue);
    panel.resize(760, 400);
    panel.show();
    QTest::qWaitForWindowExposed(&panel);
    qint64 worst = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int index = 0; index < catalogue.categories.size(); ++index) {
            QElapsedTimer timer;
            timer.start();
            if (index == 0) {
                panel.clearContent();
                panel.reloadContent();
            } else {
                panel.loadStyles(index);
            }
            int previews = 0;
            const qint64 ms = untilFirstFrames(panel, timer, &previews);
            worst = std::max(worst, ms < 0 ? 20000 : ms);
            std::printf("text-styles %s category %d first frames: %lld ms (%d previews)\n",
                        pass == 0 ? "first" : "again", index, static_cast<long long>(ms), previews);
        }
    }
    std::printf("text-styles worst first frames: %lld ms\n", static_cast<long long>(worst));
    std::printf("text-styles decoder budget: %d tokens, %d at most in use\n",
                platform::media::DecoderBudget::shared()->capacity(),
                platform::media::DecoderBudget::shared()->peakInUse());
    panel.clearContent();
    GpuRenderingDevice::shared().device.commandQueue().runSync([] {});
    return 0;
}
