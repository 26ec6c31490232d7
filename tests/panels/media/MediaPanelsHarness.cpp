// Opens a shipped template in the editor with the media panels and shows each of them in turn,
// with its previews playing, then the layer duration panel and the pin fan-out (which nothing in
// the editor opens); each step is saved as a PNG in OUTDIR. For looking at the panels under Xvfb:
//   panels_media_harness OUTDIR

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "PanelTestSupport.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/tools/ToolTitles.h"
#include "lumvik/panels/media/widgets/AudioTrimView.h"
#include "lumvik/panels/media/widgets/BgView.h"
#include "lumvik/panels/media/widgets/DurationParts.h"
#include "lumvik/panels/media/widgets/DurationView.h"
#include "lumvik/panels/media/widgets/MusicView.h"
#include "lumvik/panels/media/widgets/PinRootView.h"
#include "StripClicks.h"
#include "lumvik/panels/media/widgets/StickerAnimationView.h"
#include "lumvik/panels/media/widgets/StickerController.h"
#include "lumvik/panels/media/widgets/StickerView.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// The wait runs the event loop, so timers, video frames and repaints go on during its 1.5 seconds.
// grab() renders the widget with its children instead of copying the display, so a window lying
// over it does not get into the picture.
void shoot(QWidget& widget, const QString& folder, const QString& name) {
    QTest::qWait(1500);  // previews play a moment
    widget.grab().save(folder + "/" + name);
    qInfo().noquote() << "wrote" << name;
}

// Items count from 0. The 300 ms let work that the click has queued run before the next step.
void tap(CellStrip* strip, int item) {
    lumvik::testing::clickStripCell(strip, item);
    QTest::qWait(300);
}

}  // namespace

int main(int argc, char** argv) {
    // A value the caller has set wins; otherwise the path compiled into the build is used. This
    // comes before the first use of SharedManager in main.
    if (qEnvironmentVariableIsEmpty("LUMVIK_RESOURCES"))
        qputenv("LUMVIK_RESOURCES", LUMVIK_TEST_RESOURCES);
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(out);
    // Deleted with everything in it when main returns. The variable is pointed at it before the
    // project list and the editor are created.
    QTemporaryDir documents;
    qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());

    ProjectManager list;
    ProjectPtr project =
        SharedManager::shared().templates.categories.first().makeProjects().first();
    // Filled in by editorWithMediaPanels below; the steps reach each panel's strips through it.
    MediaPanels* panels = nullptr;
    auto screen = editorWithMediaPanels(project, std::make_shared<ProjectListStore>(list), &panels);
    screen->resize(1100, 860);
    screen->show();
    QTest::qWaitForWindowExposed(screen.get());
    QTest::qWait(2500);
    EditController& controller = screen->controller();

    // Stickers: the pad panel, a sticker added, and the phone screen.
    controller.seekPreview(1.0);
    // The preview position decides where a new sticker starts, so the seek comes before the tap
    // that adds one.
    controller.didSelectTool(tools::sticker);
    shoot(*screen, out, "1_sticker_panel.png");
    tap(panels->stickerView()->collection(), 0);
    tap(panels->stickerView()->collectionCategory(), 4);
    shoot(*screen, out, "2_sticker_panel_added_category4.png");
    // This screen is only opened and closed: no cell is tapped and no delegate is set, so the
    // project keeps the one sticker added from the pad panel.
    auto* phone = new StickerController(SharedManager::shared().sticker, screen.get());
    phone->open();
    QTest::qWaitForWindowExposed(phone);
    shoot(*phone, out, "3_sticker_screen_phone.png");
    phone->backAction();

    // Its animation.
    const MediaInfoPtr sticker = controller.project()->overlayArray.last();
    controller.canvasSelectionChanged(sticker);
    controller.didSelectTool(tools::stickerAnim);
    shoot(*screen, out, "4_sticker_animation.png");
    tap(panels->stickerAnimView()->collectionItem(), 2);
    // 0.3 seconds after the sticker's own start, so that the picture is taken while the sticker is
    // on screen.
    controller.seekPreview(sticker->atTime + 0.3);
    shoot(*screen, out, "5_sticker_animation_applied.png");

    // Backgrounds: categories, then the items of the first one, one of them chosen.
    controller.timelineItemSelected(controller.project()->bgArray.first(), nullptr);
    controller.didSelectTool(tools::background);
    shoot(*screen, out, "6_background_categories.png");
    // Cell 0 is the add cell in both lists, so cell 1 is the first category here, and cell 2 in
    // the next tap is the second item of that category.
    tap(panels->bgView()->collection(), 1);
    shoot(*screen, out, "7_background_items.png");
    tap(panels->bgView()->collection(), 2);
    shoot(*screen, out, "8_background_replaced.png");

    // Music trim.
    const auto& music = SharedManager::shared().music.categoryArray;
    // Without shipped music this step is passed over and there is no picture 9.
    if (!music.isEmpty() && !music.first().musicArray.isEmpty()) {
        const MusicInfoPtr layer =
            controller.project()->addMusic(music.first().musicArray.first().file);
        // The strip shows the layer's duration as 100 points, so with 5 seconds the 140 points
        // dragged below ask for a trim start of 7 seconds.
        layer->duration = 5;
        controller.timelineItemSelected(layer, nullptr);
        controller.didSelectTool(tools::musicTrim);
        AudioTrimView* strip = panels->musicView()->audioTrimView();
        const QPointF middle(strip->width() / 2.0, strip->height() / 2.0);
        drag(strip, middle, middle - QPointF(140, 0));
        shoot(*screen, out, "9_music_trim.png");
    }
    controller.showPanel(PanelRequest{});

    // The layer duration panel and the pin fan-out, alone.
    DurationView duration;
    // A plain QWidget subclass paints its style sheet's background only with this attribute.
    duration.setAttribute(Qt::WA_StyledBackground);
    duration.setStyleSheet(QStringLiteral("#DurationView { background: #1c1c24; }"));
    duration.setProject(controller.project());
    duration.resize(700, 140);
    duration.show();
    QTest::qWaitForWindowExposed(&duration);
    duration.reloadContent();
    shoot(duration, out, "10_duration_none.png");
    // A project whose layers give no pins yields no picture 11.
    if (!duration.pinArray().isEmpty()) {
        QTest::mouseClick(duration.pinArray().first(), Qt::LeftButton, {}, QPoint(15, 10));
        shoot(duration, out, "11_duration_selected.png");
    }

    PinRootView root;
    root.setStyleSheet(QStringLiteral("background: #1c1c24;"));
    root.setAttribute(Qt::WA_StyledBackground);
    root.resize(400, 100);
    // Each x is where a pin points and its left edge lies 15 to the left, so 110 gives 95. Three
    // pins stand within 21 points and overlap, the fourth is well apart, and they are added out of
    // order on purpose of the fan-out. The click below, 15 points into a pin, lands on its x.
    for (double x : {110.0, 100.0, 121.0, 300.0}) {
        auto* pin = new PinView;
        auto layer = TextInfo::initWithDictionary({});
        pin->setBaseInfo(layer);
        pin->move(int(x - 15), 20);
        root.addPin(pin);
    }
    root.show();
    QTest::qWaitForWindowExposed(&root);
    shoot(root, out, "12_pins_before.png");
    QTest::mouseClick(root.pinArray().first(), Qt::LeftButton, {}, QPoint(15, 10));
    shoot(root, out, "13_pins_fanned_out.png");

    // The editor is destroyed first, while the application, the project list and the temporary
    // directory still exist; only then is the variable cleared.
    screen.reset();
    qunsetenv("LUMVIK_DOCUMENTS");
    return 0;
}
