// The compositor on tiny canvases: instructions, layers and source frames made by hand, pixels
// read back from the composed frames.

#include <gtest/gtest.h>

#include <QPainter>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <new>
#include <thread>

#include "CompositorRig.h"
#include "LumvikLib/GpuRenderingDevice.h"
#include "LumvikLib/TextFilters.h"
#include "lumvik/composition/FrameSubmission.h"
#include "lumvik/model/Project.h"

namespace compositortest {
namespace {

using namespace lumvik;
using platform::media::PixelBuffer;
using platform::media::VideoCompositionInstruction;
using Status = AsynchronousVideoCompositionRequest::Status;

QImage fourColours(int width, int height, QColor topLeft, QColor topRight, QColor bottomLeft,
                   QColor bottomRight) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const int w = width / 2, h = height / 2;
    painter.fillRect(0, 0, w, h, topLeft);
    painter.fillRect(w, 0, width - w, h, topRight);
    painter.fillRect(0, h, w, height - h, bottomLeft);
    painter.fillRect(w, h, width - w, height - h, bottomRight);
    return image;
}

TEST(CustomCompositor, DrawsABackgroundPhotoWhereItsTransformPlacesIt) {
    CompositorRig rig(32, 16);
    auto instruction = makeInstruction();
    const auto layer = mediaLayer(MediaType::bg, ContentType::photo, QSizeF(16, 8), 32, 16);
    // Half height, centred in the right half of the canvas.
    layer->transInfo->scale = 0.5;
    layer->transInfo->posX = 0.5;
    auto photo = item(layer, layer->contents.first(), QString());
    photo->textureKey = QStringLiteral("1_0");
    instruction->textureLoader->loadTexture(
        *photo->textureKey, fourColours(16, 8, Qt::red, Qt::green, Qt::blue, Qt::white));
    instruction->trackInfos = {photo};

    expectPixels(rig.compose(instruction, 0.5), {{19, 6, Qt::red},
                                                 {28, 6, Qt::green},
                                                 {19, 10, Qt::blue},
                                                 {28, 10, Qt::white},
                                                 {8, 8, Qt::black},
                                                 {24, 1, Qt::black},
                                                 {24, 14, Qt::black}});
}

TEST(CustomCompositor, ShowsAnOverlayOnlyInsideItsMaskImage) {
    CompositorRig rig(32, 32);
    auto instruction = makeInstruction({9});
    const auto background = fullBackground(*instruction, Qt::blue, 32, 32);
    const auto layer = mediaLayer(MediaType::overlay, ContentType::photo, QSizeF(100, 100), 32, 32);
    layer->setFilter(QStringLiteral("WhiteMaskFilter"));
    auto overlay = item(layer, layer->contents.first(), QStringLiteral("2"));
    overlay->textureKey = QStringLiteral("2_0");
    overlay->maskFrameKey = QStringLiteral("mask_left.png");
    // A mask movie too, all white: the mask image must win over it.
    overlay->maskEffectTrackID = 9;
    instruction->textureLoader->loadTexture(*overlay->textureKey, flat(Qt::red));
    instruction->textureLoader->loadTexture(*overlay->maskFrameKey,
                                            halves(32, 32, Qt::white, Qt::black));
    instruction->textureLoader->makeTarget(QStringLiteral("2"), 32, 32);
    instruction->trackInfos = {background, overlay};

    expectPixels(rig.compose(instruction, 1, {{9, frameOf(flat(Qt::white))}}),
                 {{4, 16, Qt::red}, {12, 4, Qt::red}, {20, 16, Qt::blue}, {28, 28, Qt::blue}});
}

TEST(CustomCompositor, SharesTheCanvasOfARedGreenPairByTheMaskMovie) {
    CompositorRig rig(32, 32);
    auto instruction = makeInstruction({9});
    const auto [layer, first, other] =
        redGreenPair(*instruction, QStringLiteral("1"), 32, 32, Qt::yellow, Qt::cyan, 9);
    const Sources mask{{9, frameOf(halves(32, 32, Qt::red, Qt::green))}};

    instruction->trackInfos = {first, other};
    expectPixels(rig.compose(instruction, 1, mask), {{6, 16, Qt::yellow}, {26, 16, Qt::cyan}});

    // Alone, the first of a pair shows only where the mask is red.
    instruction->trackInfos = {first};
    expectPixels(rig.compose(instruction, 1, mask), {{6, 16, Qt::yellow}, {26, 16, Qt::black}});
}

TEST(CustomCompositor, DrawsAStickerStraightOntoTheOutputInItsOwnColours) {
    CompositorRig rig(32, 32);
    auto instruction = makeInstruction({7});
    const auto background = fullBackground(*instruction, Qt::blue, 32, 32);
    const auto layer = mediaLayer(MediaType::sticker, ContentType::video, QSizeF(16, 16), 32, 32);
    layer->transInfo->scale = 0.5;  // the middle quarter of the canvas
    layer->duration = 3;
    auto sticker = item(layer, layer->contents.first(), QString());
    sticker->trackID = 7;
    instruction->trackInfos = {background, sticker};

    const Sources frame{{7, frameOf(halves(16, 16, Qt::magenta, Qt::green))}};
    expectPixels(
        rig.compose(instruction, 1, frame),
        {{11, 16, Qt::magenta}, {20, 16, Qt::green}, {3, 3, Qt::blue}, {28, 16, Qt::blue}});
    // After its end a sticker is gone.
    expectPixels(rig.compose(instruction, 4, frame), {{11, 16, Qt::blue}, {20, 16, Qt::blue}});
}

TEST(CustomCompositor, TurnsABackgroundVideoRecordedRotatedUpright) {
    CompositorRig rig(32, 32);
    auto instruction = makeInstruction({3});
    // Coded lying on its side, red left and blue right; its recorded rotation turns it a
    // quarter counter-clockwise, so coded left shows at the bottom.
    const auto layer = mediaLayer(MediaType::bg, ContentType::video, QSizeF(32, 16), 32, 32);
    layer->contents.first()->subTransInfo->rotateZ = M_PI / 2;
    auto video = item(layer, layer->contents.first(), QString());
    video->trackID = 3;
    instruction->trackInfos = {video};

    expectPixels(rig.compose(instruction, 0, {{3, frameOf(halves(32, 16, Qt::red, Qt::blue))}}),
                 {{16, 4, Qt::blue}, {16, 28, Qt::red}, {4, 12, Qt::blue}, {28, 20, Qt::red}});
}

TEST(CustomCompositor, DrawsATextSegmentFromItsStartOn) {
    CompositorRig rig(96, 64);
    auto instruction = makeInstruction();
    // One segment per character, the first from 1 s, the second from 2 s.
    const TextInfoPtr text = TextInfo::initWithDictionary(
        {{"mediaType", "text"},
         {"atTime", "0"},
         {"duration", "5"},
         {"text", "HI"},
         {"segType", "char"},
         {"textFont", "Lato-Black.ttf"},
         {"textColor", "#00ff00"},
         {"textLineHeight", "0.6"},
         {"filterGroup", QVariantList{QVariantMap{{"filter", "TextNormalFilter"},
                                                  {"start", "1"},
                                                  {"duration", "0.1"},
                                                  {"offsetTime", "1"}}}}});
    instruction->trackInfos = {textItem(*instruction, text, 96, 64)};
    ASSERT_EQ(text->contents.size(), 2);

    EXPECT_EQ(pixelsNear(rig.compose(instruction, 0.5), Qt::green), 0);
    const QImage afterFirst = rig.compose(instruction, 1.5);
    EXPECT_GT(pixelsNear(afterFirst, *text->contents.at(0), *text, Qt::green), 20);
    const QImage afterBoth = rig.compose(instruction, 2.5);
    EXPECT_GT(pixelsNear(afterBoth, Qt::green), pixelsNear(afterFirst, Qt::green) + 20);
}

TEST(CustomCompositor, LaysEveryLinesBackgroundBoxAndDependsOnlyOnTheTime) {
    CompositorRig rig(64, 64);
    auto instruction = makeInstruction();
    const TextInfoPtr text = TextInfo::initWithDictionary(
        {{"mediaType", "text"},
         {"atTime", "0"},
         {"duration", "5"},
         {"text", "AB\nCD"},
         {"segType", "line"},
         {"textFont", "Lato-Black.ttf"},
         {"textColor", "#00ff00"},
         {"textBGColor", "#ff0000"},
         {"textLineHeight", "0.35"},
         {"filterGroup",
          QVariantList{QVariantMap{{"filter", "TextNormalFilter"}},
                       QVariantMap{{"filter", "BGColorShowRightFilter"}, {"duration", "1"}}}}});
    instruction->trackInfos = {textItem(*instruction, text, 64, 64)};
    ASSERT_EQ(text->bgFilters.size(), 2);

    const QImage whole = rig.compose(instruction, 2);
    // Each line's box is there: red around the green letters of that line.
    ASSERT_EQ(text->contents.size(), 2);
    for (const ContentInfoPtr& line : text->contents)
        EXPECT_GT(pixelsNear(whole, *line, *text, Qt::red), 20);

    // Half grown boxes, whatever was drawn before.
    const QImage half = rig.compose(instruction, 0.5);
    EXPECT_LT(pixelsNear(half, Qt::red), pixelsNear(whole, Qt::red));
    rig.compose(instruction, 3);
    EXPECT_EQ(rig.compose(instruction, 0.5), half);
    CompositorRig fresh(64, 64);
    EXPECT_EQ(fresh.compose(instruction, 0.5), half);
}

TEST(CustomCompositor, FailsAFrameItCannotDraw) {
    struct Case {
        const char* name;
        std::function<platform::media::InstructionPtr()> instruction;
        bool withContext;
    };
    const std::vector<Case> cases = {
        {"an instruction of another kind",
         [] { return std::make_shared<VideoCompositionInstruction>(); }, true},
        {"no texture store",
         [] {
             auto instruction = makeInstruction();
             instruction->textureLoader.reset();
             return instruction;
         },
         true},
        {"no render context", [] { return makeInstruction(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompositorRig rig(8, 8);
        if (!c.withContext) rig.compositor = std::make_shared<CustomCompositor>();
        const Started started = rig.start(c.instruction(), 0);
        EXPECT_EQ(started.status(), Status::failed);
        EXPECT_TRUE(started.request->error().contains("newRenderedPixelBufferForRequestFailure"));
    }
}

TEST(CustomCompositor, CancelsQueuedRequestsAndDrawsLaterOnesEvenWhenTheCallerHoldsTheLock) {
    CompositorRig rig(8, 8);
    auto instruction = makeInstruction();
    instruction->trackInfos = {fullBackground(*instruction, Qt::green, 8, 8)};
    const ProjectPtr project = Project::init();
    instruction->project = project;

    std::vector<Started> before;
    {
        // An edit in progress: the frames wait for the lock, and the editor can still cancel.
        std::lock_guard edit(project->mutex());
        for (int i = 0; i < 3; ++i) before.push_back(rig.start(instruction, i / 30.0));
        rig.compositor->cancelAllPendingVideoCompositionRequests();
    }
    const Started after = rig.start(instruction, 0.5);
    for (const Started& started : before) EXPECT_EQ(started.status(), Status::cancelled);
    EXPECT_EQ(after.status(), Status::composed);
    expectPixels(after.image(), {{4, 4, Qt::green}});
}

// A letter's filter of class Filter that tells each draw it makes, by count, before making it
// (or throwing).
template <typename Filter>
class Watched : public Filter {
  public:
    explicit Watched(std::function<void(int)> onDraw) : onDraw_(std::move(onDraw)) {}
    void renderReplace(const TextureList& inputs, const TexturePtr& output,
                       std::span<const float> matrix,
                       std::span<const float> textureCoordinates) override {
        onDraw_(++draws_);
        Filter::renderReplace(inputs, output, matrix, textureCoordinates);
    }

  private:
    std::function<void(int)> onDraw_;
    int draws_ = 0;
};
using WatchedLetterFilter = Watched<TextNormalFilter>;

// A long text drawn letter by letter on a GPU held up until released, as with a frame of many
// letters on a slow one: the frame hands its first parts on and then waits for them.
class HeldLongText {
  public:
    HeldLongText() : rig(256, 256), instruction(makeInstruction()) {
        QString letters;
        for (int i = 0; i < 205; ++i) letters += i % 41 == 40 ? QChar('\n') : QChar('a' + i % 26);
        text = TextInfo::initWithDictionary(
            {{"mediaType", "text"},
             {"atTime", "0"},
             {"duration", "5"},
             {"text", letters},
             {"segType", "char"},
             {"textFont", "Lato-Black.ttf"},
             {"textColor", "#00ff00"},
             {"textLineHeight", "0.15"},
             {"filterGroup", QVariantList{QVariantMap{{"filter", "TextNormalFilter"}}}}});
        instruction->trackInfos = {textItem(*instruction, text, 256, 256)};
        // A clear, a draw and a composite each: more than two parts of draws.
        EXPECT_GT(text->contents.size() * 3, 2 * FrameSubmission::kDrawsPerPart);
        // Drawn once first: the filters' programs and the targets are made while the GPU is
        // free, as in a preview that has drawn before.
        EXPECT_GT(pixelsNear(rig.compose(instruction, 1), Qt::green), 20);
        const auto busy = GpuRenderingDevice::shared().commandQueue.commandBuffer();
        busy->encodeWork([held = held] { held.wait(); });
        busy->commit();
    }
    ~HeldLongText() { release(); }

    // A frame of the text started and drawing its first letter.
    Started startUnderWay() {
        std::promise<void> underWay;
        drawLettersThrough(std::make_shared<WatchedLetterFilter>([&](int draws) {
            if (draws == 1) underWay.set_value();
        }));
        const Started drawing = rig.start(instruction, 1);
        underWay.get_future().wait();
        return drawing;
    }
    // Every letter drawn through filter from now on.
    void drawLettersThrough(const std::shared_ptr<BasicFilter>& filter) {
        for (const ContentInfoPtr& content : text->contents) content->filterInfo->filter = filter;
    }
    void release() {
        if (!released.exchange(true)) release_.set_value();
    }

    CompositorRig rig;
    std::shared_ptr<CustomCompositionInstruction> instruction;
    TextInfoPtr text;
    std::atomic<bool> released{false};

  private:
    std::promise<void> release_;
    std::shared_future<void> held = release_.get_future().share();
};

// Cancelled while its frame is drawn: the cancel returns without waiting for the frame, which
// gives up between its letters and is finished as cancelled without waiting for the parts it
// handed the GPU; the next frame is drawn.
TEST(CustomCompositor, ACancelNeverWaitsForTheFrameBeingDrawnNorForItsGpuWork) {
    HeldLongText gpu;
    const Started drawing = gpu.startUnderWay();
    auto cancelling = std::async(std::launch::async, [&] {
        gpu.rig.compositor->cancelAllPendingVideoCompositionRequests();
    });
    // Bounds on waits that would otherwise never end, not measures of time.
    EXPECT_EQ(cancelling.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(drawing.finished.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(gpu.released.load());
    gpu.release();
    EXPECT_EQ(drawing.status(), Status::cancelled);

    // The frame given up left nothing behind that the next one would show.
    gpu.drawLettersThrough(std::make_shared<TextNormalFilter>());
    const QImage after = gpu.rig.compose(gpu.instruction, 1);
    EXPECT_GT(pixelsNear(after, Qt::green), 20);
    CompositorRig fresh(256, 256);
    EXPECT_EQ(fresh.compose(gpu.instruction, 1), after);
}

// An edit made while a long frame is drawn: the editor gets the project's lock while the GPU
// still holds the frame's first parts, and the frame, drawn again afterwards, shows the edit.
TEST(CustomCompositor, AnEditNeverWaitsForTheFrameBeingDrawnWhichThenShowsIt) {
    HeldLongText gpu;
    const ProjectPtr project = Project::init();
    gpu.instruction->project = project;
    const Started drawing = gpu.startUnderWay();
    auto editing = std::async(std::launch::async, [&] {
        std::lock_guard edit(project->mutex());
        gpu.text->hidden = true;
    });
    // A bound on a wait that would otherwise last until the GPU is let go.
    EXPECT_EQ(editing.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(gpu.released.load());
    gpu.release();
    editing.wait();
    EXPECT_EQ(drawing.status(), Status::composed);
    EXPECT_EQ(pixelsNear(drawing.image(), Qt::green), 0);

    // Only a wait makes a frame let go: one that only tries is refused and the frame goes on.
    gpu.text->hidden = false;
    std::atomic<bool> tried{false};
    gpu.drawLettersThrough(std::make_shared<WatchedLetterFilter>([&](int draws) {
        if (draws != 1) return;
        std::thread([&] {
            if (project->mutex().try_lock())
                project->mutex().unlock();
            else
                tried = true;
        }).join();
    }));
    const Started undisturbed = gpu.rig.start(gpu.instruction, 1);
    EXPECT_EQ(undisturbed.status(), Status::composed);
    EXPECT_TRUE(tried.load());
    EXPECT_GT(pixelsNear(undisturbed.image(), Qt::green), 20);
}

// A letter's filter whose programs no frame has built yet: its first draw builds them.
using FirstBuiltLetterFilter = Watched<TextGlitch18>;

// A frame whose filter builds its programs at its first draw while the GPU is busy, as with a
// fresh shader cache: an edit gets the project's lock without waiting for that build, and the
// frame, drawn again once the programs are built, is drawn whole.
TEST(CustomCompositor, AnEditNeverWaitsForAShaderBuiltDuringAFrame) {
    CompositorRig rig(256, 256);
    const auto instruction = makeInstruction();
    const ProjectPtr project = Project::init();
    instruction->project = project;
    const TextInfoPtr text = TextInfo::initWithDictionary(
        {{"mediaType", "text"},
         {"atTime", "0"},
         {"duration", "5"},
         {"text", "abc"},
         {"segType", "char"},
         {"textFont", "Lato-Black.ttf"},
         {"textColor", "#00ff00"},
         {"textLineHeight", "0.3"},
         {"filterGroup", QVariantList{QVariantMap{{"filter", "TextNormalFilter"}}}}});
    instruction->trackInfos = {textItem(*instruction, text, 256, 256)};
    // Drawn once first: the targets and the usual programs are made while the GPU is free.
    EXPECT_GT(pixelsNear(rig.compose(instruction, 1), Qt::green), 20);

    std::promise<void> firstDraw;
    const auto filter = std::make_shared<FirstBuiltLetterFilter>([&](int draws) {
        if (draws == 1) firstDraw.set_value();
    });
    for (const ContentInfoPtr& content : text->contents) content->filterInfo->filter = filter;
    std::promise<void> release;
    const auto busy = GpuRenderingDevice::shared().commandQueue.commandBuffer();
    busy->encodeWork([held = release.get_future().share()] { held.wait(); });
    busy->commit();
    std::atomic<bool> released{false};
    const auto letGo = [&] {
        if (!released.exchange(true)) release.set_value();
    };

    const Started drawing = rig.start(instruction, 1);
    // Bounds on waits that would otherwise last until the GPU is let go.
    const bool reached =
        firstDraw.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    auto editing = std::async(std::launch::async, [&] {
        std::lock_guard edit(project->mutex());
        text->textColor = QStringLiteral("#00ff00");
    });
    const bool edited = editing.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    letGo();
    editing.wait();
    EXPECT_TRUE(reached);
    EXPECT_TRUE(edited) << "the edit waited for the shader build under the project's lock";
    ASSERT_EQ(drawing.status(), Status::composed);
    CompositorRig fresh(256, 256);
    EXPECT_EQ(drawing.image(), fresh.compose(instruction, 1));
}

// A frame that fails half way (memory refused between its letters) has handed parts of its
// draws to the GPU: its request fails only once they are done, so its buffer never goes back to
// the pool, and to the next frame, while the GPU still draws into it.
TEST(CustomCompositor, AFrameThatFailsHalfWayEndsAfterTheGpuWorkItHandedOn) {
    HeldLongText gpu;
    // A letter's clear and draw each: past the first part, inside the second.
    const int failingDraw = FrameSubmission::kDrawsPerPart / 2 + 8;
    gpu.drawLettersThrough(std::make_shared<WatchedLetterFilter>([&](int draws) {
        if (draws == failingDraw) throw std::bad_alloc();
    }));
    const Started failing = gpu.rig.start(gpu.instruction, 1);
    // Served after the failing frame has been left, and failed without the GPU.
    const Started next = gpu.rig.start(std::make_shared<VideoCompositionInstruction>(), 1);
    EXPECT_EQ(next.status(), Status::failed);
    EXPECT_EQ(failing.request->status(), Status::pending);
    gpu.release();
    EXPECT_EQ(failing.status(), Status::failed);
    EXPECT_TRUE(failing.request->error().contains("newRenderedPixelBufferForRequestFailure"));

    gpu.drawLettersThrough(std::make_shared<TextNormalFilter>());
    EXPECT_GT(pixelsNear(gpu.rig.compose(gpu.instruction, 1), Qt::green), 20);
}

TEST(CustomCompositor, HandsOnlyFinishedPixelsOn) {
    CompositorRig rig(64, 64);
    // Buffers that come back from the pool hold the colour of an earlier user.
    {
        std::vector<PixelBufferPtr> used;
        for (int i = 0; i < 4; ++i) {
            used.push_back(rig.pool->acquire());
            used.back()->wrap().fill(Qt::magenta);
        }
    }
    auto instruction = makeInstruction();
    instruction->trackInfos = {fullBackground(*instruction, Qt::green, 64, 64)};

    std::atomic<int> complete{0}, checked{0};
    std::vector<std::shared_future<void>> finished;
    for (int i = 0; i < 6; ++i) {
        auto done = std::make_shared<std::promise<void>>();
        finished.push_back(done->get_future().share());
        rig.compositor->startRequest(std::make_shared<AsynchronousVideoCompositionRequest>(
            rig.context, platform::media::Time::make(i, 30), instruction, Sources{},
            [&, done](AsynchronousVideoCompositionRequest& request) {
                // At the moment it is handed on, every pixel is the drawn one.
                const QImage image = request.composedFrame()->toImage();
                bool all = true;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        all = all && near(image.pixelColor(x, y), Qt::green);
                complete += all ? 1 : 0;
                ++checked;
                done->set_value();
            }));
    }
    for (const auto& f : finished) f.wait();
    EXPECT_EQ(checked.load(), 6);
    EXPECT_EQ(complete.load(), 6);
}

TEST(CustomCompositor, TakesANewRenderContextBetweenFrames) {
    CompositorRig rig(32, 32);
    auto instruction = makeInstruction({9});
    instruction->trackInfos = {fullBackground(*instruction, Qt::green, 32, 32)};
    std::vector<std::pair<Started, QSize>> frames;
    for (int i = 0; i < 12; ++i) {
        frames.emplace_back(rig.start(instruction, i / 30.0), QSize(rig.width, rig.height));
        if (i % 2 == 0)
            rig.resize(48, 24);
        else
            rig.resize(32, 32);
    }
    for (const auto& [started, size] : frames) {
        const QImage image = started.image();
        ASSERT_EQ(image.size(), size);
        expectPixels(image, {{size.width() / 2, size.height() / 2, Qt::green}});
    }
}

}  // namespace
}  // namespace compositortest
