// A frame's GPU work submitted as one batch with one fence draws the same pixels as every draw
// submitted and fenced on its own: every shipped template, at three times.

#include <gtest/gtest.h>

#include <QImage>

#include "CompositorRig.h"
#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/composition/CompositorFrame.h"
#include "lumvik/composition/CustomCompositionBuilder.h"
#include "platform/gpu/CommandQueue.h"
#include "platform/media/AssetImageGenerator.h"

namespace {

using namespace lumvik;
using namespace platform::media;
using compositortest::largestDifference;

// Switches the GPU's batching for the life of the object.
class Batching {
  public:
    explicit Batching(bool on) {
        platform::gpu::CommandBatch::setEnabled(on);
        GpuRenderingDevice::shared().device.setBatchesFences(on);
    }
    ~Batching() {
        platform::gpu::CommandBatch::setEnabled(true);
        GpuRenderingDevice::shared().device.setBatchesFences(true);
    }
};

struct Drawn {
    QImage image;
    uint64_t fences = 0;
};

Drawn drawFrame(const CustomCompositionBuilder& builder, double seconds, bool batched) {
    Batching batching(batched);
    AssetImageGenerator generator(builder.composition, builder.videoComposition);
    generator.requestedTimeToleranceBefore = Time::zero();
    generator.requestedTimeToleranceAfter = Time::zero();
    platform::gpu::Device& device = GpuRenderingDevice::shared().device;
    device.commandQueue().waitUntilIdle();
    const uint64_t before = device.fenceCount();
    Drawn drawn;
    drawn.image = generator.imageAt(Time::withSeconds(seconds, 600));
    device.commandQueue().waitUntilIdle();
    drawn.fences = device.fenceCount() - before;
    return drawn;
}

TEST(BatchedFrames, EveryTemplateDrawsTheSamePixelsAsUnbatchedWithFewerFences) {
    // Every target drawn every frame, so the frames compared draw the same work.
    CompositorFrame::setKeepsTargets(false);
    const std::shared_ptr<void> restore(nullptr,
                                        [](void*) { CompositorFrame::setKeepsTargets(true); });
    const int compared = compositortest::forEveryTemplate(
        160,
        [](double length) {
            return std::vector<double>{0.5, length / 2, length - 0.2};
        },
        [](const CustomCompositionBuilder& builder, double seconds) {
            const Drawn alone = drawFrame(builder, seconds, false);
            const Drawn batched = drawFrame(builder, seconds, true);
            ASSERT_FALSE(alone.image.isNull());
            ASSERT_EQ(batched.image.size(), alone.image.size());
            EXPECT_LE(largestDifference(batched.image, alone.image), 1);
            // One fence for the frame's draws and one for the wait of this test, however many
            // draws the frame has (a frame that shows little has few).
            EXPECT_LE(batched.fences, 2u);
            EXPECT_LT(batched.fences, alone.fences);
        });
    EXPECT_GE(compared, 3);
}

TEST(BatchedFrames, EveryTemplateDrawsTheSamePixelsWithItsPassesInDependencyOrder) {
    CompositorFrame::setKeepsTargets(false);
    const std::shared_ptr<void> restore(nullptr, [](void*) {
        CompositorFrame::setKeepsTargets(true);
        platform::gpu::CommandBuffer::setOrdersPasses(true);
    });
    const int compared = compositortest::forEveryTemplate(
        160,
        [](double length) {
            return std::vector<double>{0.5, length / 2, length - 0.2};
        },
        [](const CustomCompositionBuilder& builder, double seconds) {
            platform::gpu::CommandBuffer::setOrdersPasses(false);
            const QImage recorded = drawFrame(builder, seconds, true).image;
            platform::gpu::CommandBuffer::setOrdersPasses(true);
            const QImage ordered = drawFrame(builder, seconds, true).image;
            ASSERT_FALSE(recorded.isNull());
            EXPECT_EQ(ordered, recorded);
        });
    EXPECT_GE(compared, 3);
}

}  // namespace
