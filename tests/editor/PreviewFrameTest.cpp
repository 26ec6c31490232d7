// The editor's paused preview shows the frame of the project as it is now, at the editor's time,
// however rebuilds, seeks, playing and pausing follow one another: the real builder, player and
// compositor, offscreen, the compositor's frames handed on as slowly as a heavy project's on a
// weak GPU.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>

#include "QtTry.h"
#include "lumvik/editor/CompositionServices.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/imports/ImportRules.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/global/Global.h"
#include "lumvik/playback/VideoPlayerView.h"

using namespace lumvik;

namespace {

enum class Colour { blue, red, green, other };

Colour colourOf(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (b > 180 && r < 80 && g < 80) return Colour::blue;
    if (r > 180 && g < 80 && b < 80) return Colour::red;
    if (g > 180 && r < 80 && b < 80) return Colour::green;
    return Colour::other;
}

const char* nameOf(Colour colour) {
    switch (colour) {
        case Colour::blue:
            return "blue";
        case Colour::red:
            return "red";
        case Colour::green:
            return "green";
        case Colour::other:
            break;
    }
    return "other";
}

// The real compositor, but each frame it draws is handed on only drawMs later: a GPU slower than
// a frame lasts, as a heavy project's on a weak one. Tiny pictures come in time on any machine,
// and an old frame then never stays long enough to be seen. A frame's layers are still read when
// it is drawn, before the wait, and frames come one after another.
class SlowCompositor : public platform::media::VideoCompositor {
  public:
    SlowCompositor(std::shared_ptr<platform::media::VideoCompositor> real, int drawMs)
        : real_(std::move(real)), drawMs_(drawMs) {}
    std::optional<QVariantMap> sourcePixelBufferAttributes() const override {
        return real_->sourcePixelBufferAttributes();
    }
    QVariantMap requiredPixelBufferAttributesForRenderContext() const override {
        return real_->requiredPixelBufferAttributesForRenderContext();
    }
    void renderContextChanged(platform::media::RenderContextPtr context) override {
        real_->renderContextChanged(std::move(context));
    }
    void startRequest(platform::media::RequestPtr request) override {
        using Request = platform::media::AsynchronousVideoCompositionRequest;
        std::vector<Request::SourceFrame> sources;
        for (const platform::media::TrackID id : request->sourceTrackIDs())
            sources.push_back({id, request->sourceFrameByTrackID(id)});
        // The real compositor finishes its copy on its read-back queue, whose next frame waits
        // behind this one: the wait is in the GPU's time, as a cancel waits for it too.
        real_->startRequest(std::make_shared<Request>(
            request->renderContext(), request->compositionTime(),
            request->videoCompositionInstruction(), std::move(sources),
            [request, drawMs = drawMs_](Request& drawn) {
                switch (drawn.status()) {
                    case Request::Status::composed:
                        QThread::msleep(drawMs);
                        request->finishWithComposedVideoFrame(drawn.composedFrame());
                        break;
                    case Request::Status::failed:
                        request->finishWithError(drawn.error());
                        break;
                    default:
                        request->finishCancelledRequest();
                }
            }));
    }
    void cancelAllPendingVideoCompositionRequests() override {
        real_->cancelAllPendingVideoCompositionRequests();
    }

  private:
    std::shared_ptr<platform::media::VideoCompositor> real_;
    int drawMs_;
};

// The editor's real builds, drawn by a SlowCompositor.
class SlowlyDrawnBuilder : public PreviewBuilder {
  public:
    explicit SlowlyDrawnBuilder(int drawMs) : drawMs_(drawMs) {}
    PreviewItem build(const ProjectPtr& project, double longSide,
                      const BuildSteps& steps) override {
        PreviewItem item = real_.build(project, longSide, steps);
        if (item.videoComposition && item.videoComposition->customVideoCompositorFactory) {
            item.videoComposition->customVideoCompositorFactory =
                [real = item.videoComposition->customVideoCompositorFactory, drawMs = drawMs_] {
                    return std::make_shared<SlowCompositor>(real(), drawMs);
                };
        }
        return item;
    }

  private:
    CompositionPreviewBuilder real_;
    int drawMs_;
};

// Another builder's builds, each held at its start, while armed, until released (or a
// test's ceiling).
class HeldBuilder : public PreviewBuilder {
  public:
    explicit HeldBuilder(std::shared_ptr<PreviewBuilder> real) : real_(std::move(real)) {}
    PreviewItem build(const ProjectPtr& project, double longSide,
                      const BuildSteps& steps) override {
        if (QThread::currentThread() == qApp->thread()) ranOnGuiThread = true;
        {
            std::unique_lock lock(mutex_);
            if (armed_) {
                waiting = true;
                released_.wait_for(lock, std::chrono::milliseconds(lumvik::test::ceilingMs(5000)),
                                   [this] { return !armed_; });
                waiting = false;
            }
        }
        return real_->build(project, longSide, steps);
    }
    void arm() {
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            armed_ = false;
        }
        released_.notify_all();
    }
    std::atomic<bool> waiting{false};
    std::atomic<bool> ranOnGuiThread{false};

  private:
    std::shared_ptr<PreviewBuilder> real_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool armed_ = false;
};

// A 3 s blue photo background with a sticker from 1 s to 2 s in its middle, red or green; its
// frames take 100 ms each, three times as long as they last.
class PreviewFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        for (const auto& [name, colour] :
             {std::pair{"blue.png", Qt::blue}, {"red.png", Qt::red}, {"green.png", Qt::green}}) {
            QImage image(96, 96, QImage::Format_RGB32);
            image.fill(colour);
            ASSERT_TRUE(image.save(Global::documentsPath(QString::fromLatin1(name))));
        }
        project = Project::init();
        auto background = MediaInfo::initWithDictionary({});
        background->mediaType = MediaType::bg;
        background->duration = 3;
        background->setContent(ContentType::photo, QStringLiteral("blue.png"));
        project->bgArray.append(background);
        project->overlayArray.append(
            makeMediaLayer(QStringLiteral("red.png"), ContentType::photo, {1, 1}));
        project->rebuildLayerList();
        project->layoutTimes();
        project->resetHistory();
        list.projects = {project};
        screen = std::make_unique<EditorWidget>(
            project, false,
            EditorWidgetServices{.builder = held,
                                 .store = std::make_shared<ProjectListStore>(list)});
        screen->resize(700, 700);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }
    void TearDown() override {
        screen.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
    }

    EditController& controller() { return screen->controller(); }
    MediaInfoPtr sticker() const { return project->overlayArray.first(); }

    // What the frame shown has at its centre, where the sticker is; other before a frame.
    Colour shownAtCentre() const {
        const platform::media::Player* player = screen->videoView()->player();
        const auto frame = player ? player->currentFrame() : nullptr;
        if (!frame) return Colour::other;
        const QImage image = frame->wrap();
        return colourOf(image.pixel(image.width() / 2, image.height() / 2));
    }
    double shownTime() const {
        const platform::media::Player* player = screen->videoView()->player();
        return player ? player->currentFrameTime().seconds() : -1;
    }

    std::shared_ptr<HeldBuilder> held =
        std::make_shared<HeldBuilder>(std::make_shared<SlowlyDrawnBuilder>(100));
    QTemporaryDir documents;
    ProjectManager list;
    ProjectPtr project;
    std::unique_ptr<EditorWidget> screen;
};

TEST_F(PreviewFrame, ABuildHeldUpKeepsTheWindowAnsweringAndTheLastFrameUntilItsItemIsShown) {
    controller().seekPreview(1.5);
    QTRY_COMPARE_WITH_TIMEOUT(shownAtCentre(), Colour::red, 10000);
    held->arm();
    {
        std::lock_guard lock(project->mutex());
        sticker()->setContent(ContentType::photo, QStringLiteral("green.png"));
    }
    controller().rebuildPlayer();
    // Seen from the GUI thread, whose event loop turns while the build waits elsewhere.
    QTRY_VERIFY_WITH_TIMEOUT(held->waiting, 3000);
    EXPECT_TRUE(controller().building());
    QTest::qWait(200);
    EXPECT_EQ(shownAtCentre(), Colour::red) << "the last frame stays while the build runs";
    held->release();
    QTRY_COMPARE_WITH_TIMEOUT(shownAtCentre(), Colour::green, 10000);
    EXPECT_NEAR(shownTime(), 1.5, 0.05);
    EXPECT_FALSE(held->ranOnGuiThread);
}

TEST_F(PreviewFrame, APausedPreviewShowsTheCurrentProjectAtThePlayheadWhateverCameBefore) {
    Colour stickerColour = Colour::red;
    std::mt19937 random(53);
    auto chance = [&](int n) { return int(random() % unsigned(n)); };
    int checked = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        // A burst of what a user does in a second or two, each a moment after the last.
        const int actions = 2 + chance(5);
        for (int i = 0; i < actions; ++i) {
            switch (chance(5)) {
                case 0: {  // an edit that rebuilds: the sticker changes colour
                    stickerColour = stickerColour == Colour::red ? Colour::green : Colour::red;
                    {
                        std::lock_guard lock(project->mutex());
                        sticker()->setContent(ContentType::photo, stickerColour == Colour::red
                                                                      ? QStringLiteral("red.png")
                                                                      : QStringLiteral("green.png"));
                    }
                    controller().rebuildPlayer();
                    controller().commitHistory();
                    break;
                }
                case 1:
                case 2:
                    controller().seekPreview(0.2 + 0.1 * chance(27));
                    break;
                case 3:
                    controller().playVideo();
                    break;
                case 4:
                    controller().pauseVideo();
                    break;
            }
            // Up to three of the slow frames: at times long enough for playing to move on.
            QTest::qWait(chance(4) * 100);
        }
        controller().pauseVideo();
        // Settled: the frame at the editor's time, with the sticker as it is now when that time
        // is within its second, the background alone otherwise.
        auto expected = [&] {
            const double t = controller().seekTime();
            return t > 1.1 && t < 1.9 ? std::optional(stickerColour)
                   : t < 0.9 || t > 2.1 ? std::optional(Colour::blue)
                                        : std::nullopt;
        };
        const bool settled = lumvik::test::waitFor(
            [&] {
                const std::optional<Colour> wanted = expected();
                return std::abs(shownTime() - controller().seekTime()) < 0.05 &&
                       (!wanted || shownAtCentre() == *wanted);
            },
            8000);
        EXPECT_TRUE(settled) << "the editor's time is " << controller().seekTime()
                             << " s and the sticker " << nameOf(stickerColour)
                             << "; the preview shows " << nameOf(shownAtCentre()) << " of "
                             << shownTime() << " s";
        if (expected()) ++checked;
        // Still so a moment later: nothing older comes after it.
        QTest::qWait(150);
        if (const std::optional<Colour> wanted = expected())
            EXPECT_EQ(nameOf(shownAtCentre()), std::string(nameOf(*wanted)));
    }
    EXPECT_GT(checked, 12);
}

}  // namespace
