// Opens a shipped template in the editor with the text panel and photographs the panel, for
// looking at it under Xvfb:
//
//     text_panel_harness SHOTS_DIR
//
// The template's first text is selected twice, once in Arabic and once in Latin letters; each
// time every sub-panel is opened in turn (font lists, colour, gradient, stroke, shadow, pattern,
// the style grid playing) and the window is saved as a PNG in SHOTS_DIR after a change made
// through the sub-panel.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "LumvikLib/GpuRenderingDevice.h"
#include "StripClicks.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/panels/TextPanelPart.h"
#include "lumvik/editor/tools/widgets/EditorTools.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/panels/text/widgets/TextAnimationView.h"
#include "lumvik/panels/text/widgets/TextColorViews.h"
#include "lumvik/panels/text/widgets/TextEditView.h"
#include "lumvik/panels/text/widgets/TextFontView.h"
#include "lumvik/panels/text/widgets/TextLineViews.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/store/SharedManager.h"

using namespace lumvik;

namespace {

// Owns the editor window and walks it through the sub-panels with real waits, so the event loop
// keeps drawing between steps. It checks no looks; it fails only when there is no text to show or
// no first frame.
class Harness {
  public:
    Harness(QString shots) : shots_(std::move(shots)) {}

    int run() {
        QDir().mkpath(shots_);
        for (const Category& category : SharedManager::shared().templates.categories) {
            for (const ProjectPtr& candidate : category.makeProjects())
                if (!candidate->textArray.isEmpty()) {
                    project_ = candidate;
                    break;
                }
            // The inner break leaves just the loop over one category's projects, so the outer loop
            // needs its own stop.
            if (project_) break;
        }
        if (!project_) return fail("no shipped template has a text");
        EditorWidgetServices services{.store = std::make_shared<ProjectListStore>(list_)};
        // Wraps the installer to keep the part it returns; tour later gets the panel from that
        // part.
        services.installers = {installTools(), [this](EditorWidget& editor) {
                                   part_ = installTextPanel()(editor);
                                   return part_;
                               }};
        screen_ = std::make_unique<EditorWidget>(project_, false, std::move(services));
        screen_->resize(1100, 880);
        screen_->show();
        QTest::qWaitForWindowExposed(screen_.get());
        if (!waitFor([&] {
                auto* player = screen_->videoView()->player();
                return player && player->currentFrame();
            }))
            return fail("no first frame");

        const TextInfoPtr text = project_->textArray.first();
        text->text = QString::fromUtf8("اكتب هنا");
        text->textFont = QStringLiteral("NotoKufiArabic-Bold.ttf");
        tour(QStringLiteral("ar"));
        project_->textArray.first()->text = QStringLiteral("Hello Lumvik");
        project_->textArray.first()->textFont = QStringLiteral("Lato-Black.ttf");
        tour(QStringLiteral("en"));
        std::printf("shots in %s\n", qPrintable(shots_));
        return 0;
    }

  private:
    // Changes pile up, as nothing is undone between the shots. The order matters: a colour choice
    // clears gradient and pattern, and a pattern switches the gradient off, so the gradient is
    // photographed before the pattern is chosen.
    void tour(const QString& tag) {
        const TextInfoPtr text = project_->textArray.first();
        EditController& controller = screen_->controller();
        controller.timelineItemSelected(text, nullptr);
        // Goes 70% into the text but at most 3 seconds: a text of 2 seconds is shown at 1.4, one
        // of 10 seconds at 3.
        controller.seekPreview(text->atTime + std::min(text->duration * 0.7, 3.0));
        panel_ = textPanelOf(part_);
        settle(1500);
        shot(tag, "01-edit-panel");
        panel_->textFont()->enAction();
        settle(500);
        shot(tag, "02-font-english");
        panel_->textFont()->rowCell(1)->favorOffAction();
        panel_->textFont()->backAction();
        panel_->textFont()->arabAction();
        settle(500);
        shot(tag, "03-font-arabic");
        panel_->textFont()->rowCell(0)->favorOffAction();
        panel_->textFont()->backAction();
        panel_->textFont()->favorAction();
        settle(500);
        shot(tag, "04-font-favourites");

        panel_->toolView()->tapTitle("Color");
        click(panel_->textColor()->colorCollection(), 5);
        settle(1500);
        shot(tag, "05-colour");
        panel_->toolView()->tapTitle("Text Gradient");
        click(panel_->textGradient()->colorRow(0), 3);
        click(panel_->textGradient()->colorRow(2), 8);
        settle(1500);
        shot(tag, "06-gradient");
        panel_->toolView()->tapTitle("Stroke");
        click(panel_->textStroke()->colorCollection(), 1);
        // Moves the slider as a user's page step does. Unlike setValue, this also emits
        // actionTriggered.
        panel_->textStroke()->sliderStrokeSize()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        settle(1500);
        shot(tag, "07-stroke");
        panel_->toolView()->tapTitle("Shadow");
        click(panel_->textShadow()->colorCollection(), 0);
        panel_->textShadow()->sliderShadowX()->setValue(0);
        panel_->textShadow()->sliderShadowY()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        settle(1500);
        shot(tag, "08-shadow");
        panel_->toolView()->tapTitle("Pattern");
        click(panel_->textPattern()->patternsView(), 3);
        settle(1500);
        shot(tag, "09-pattern");
        panel_->toolView()->tapTitle("Style");
        // The style cells play animations, so they get far longer than the other sub-panels to
        // fill before the shot.
        settle(8000);
        shot(tag, "10-style-grid");
        click(panel_->textAnimation()->collectionCategory(), 1);
        settle(8000);
        shot(tag, "11-style-glow");
        panel_->toolView()->tapTitle("AlignmentR");
        settle(300);
    }

    void click(CellStrip* strip, int index) {
        // An index past the end becomes the last cell: 8 in a strip of 4 clicks cell 3. The strip
        // must have at least one cell.
        lumvik::testing::clickStripCell(strip, std::min(index, strip->count() - 1));
    }
    // At least ms, then until the newest frame is the one at the editor's time.
    void settle(int ms) {
        // Right after a change the old frame still carries the editor's time, so the check below
        // would pass at once without this wait.
        QTest::qWait(ms);
        // Gives up after 100 rounds of 150 ms, about 15 seconds, and the tour goes on with
        // whatever is shown.
        for (int i = 0; i < 100; ++i) {
            auto* player = screen_->videoView()->player();
            if (player && player->currentFrame() &&
                std::abs(player->currentFrameTime().seconds() - screen_->controller().seekTime()) <
                    0.02)
                break;
            QTest::qWait(150);
        }
        QTest::qWait(300);
    }
    // The tag keeps the two tours apart and the number keeps the files in tour order, as in
    // ar-05-colour.png.
    void shot(const QString& tag, const char* name) {
        const QString path = QStringLiteral("%1/%2-%3.png").arg(shots_, tag, QLatin1String(name));
        screen_->grab().save(path);
        std::printf("%s\n", qPrintable(path));
    }
    // Polls for about 30 seconds, 600 times 50 ms. QTest::qWait runs the event loop meanwhile,
    // without which the awaited frame could not arrive. The last call decides the result, so
    // success in the final round still counts.
    bool waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) QTest::qWait(50);
        return done();
    }
    int fail(const char* why) {
        std::fprintf(stderr, "text_panel_harness: %s\n", why);
        return 1;
    }

    QString shots_;
    // Declared before screen_ and so destroyed after it, as the editor's store is built on this
    // list.
    ProjectManager list_;
    ProjectPtr project_;
    std::shared_ptr<EditorParts> part_;
    std::unique_ptr<EditorWidget> screen_;
    // Not owned here, and null until the first tour has selected a text.
    TextEditView* panel_ = nullptr;
};

}  // namespace

// Returns 0 when the tours are done, 1 when the harness could not start them, and 2 when the
// directory argument is missing.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: text_panel_harness SHOTS_DIR\n");
        return 2;
    }
    // A value set by the caller wins over the built-in test resources. It has to be in place
    // before run, which begins by reading the templates.
    if (qEnvironmentVariableIsEmpty("LUMVIK_RESOURCES"))
        qputenv("LUMVIK_RESOURCES", LUMVIK_TEST_RESOURCES);
    // Keeps whatever the editor stores out of the user's own documents; the directory is removed
    // when main ends.
    QTemporaryDir documents;
    qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
    // The harness is a temporary, so its window is already destroyed when the next line runs.
    const int result = Harness(QString::fromLocal8Bit(argv[1])).run();
    // Waits for an empty task on the command queue, so that tasks queued ahead of it get their
    // turn before the application object goes away.
    GpuRenderingDevice::shared().device.commandQueue().runSync([] {});
    return result;
}
