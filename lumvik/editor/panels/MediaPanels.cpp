/*
 * Builds the media panels once, registers each with the panel host under its name, and gives the
 * host a function that prepares the panel from a request. Those functions hold the panel and the
 * controller directly, while this object keeps only guarded pointers for its getters. In the phone
 * layout the sticker tool is redirected to a separate screen that uses the same sticker catalogue.
 */
#include "lumvik/editor/panels/MediaPanels.h"

#include <QSettings>

#include "lumvik/editor/tools/ToolTitles.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/panels/media/widgets/BgView.h"
#include "lumvik/panels/media/widgets/DurationView.h"
#include "lumvik/panels/media/widgets/MusicView.h"
#include "lumvik/panels/media/widgets/StickerAnimationView.h"
#include "lumvik/panels/media/widgets/StickerController.h"
#include "lumvik/panels/media/widgets/StickerView.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

// Spaces and case are ignored, so " Phone " counts; an unset value means the ordinary layout. It
// is read once per MediaPanels, so a later change does not affect an existing one.
bool phoneLayout() {
    const QString layout = QSettings().value(QStringLiteral("layout")).toString().trimmed();
    return layout.compare(QLatin1String("phone"), Qt::CaseInsensitive) == 0;
}

}  // namespace

MediaPanels::MediaPanels(EditorWidget& editor, const SharedManager& catalogues)
    : editor_(editor), catalogues_(catalogues) {
    EditController* controller = &editor.controller();
    PanelHost* host = PanelHost::in(editor.panelPlace());

    auto* sticker = new StickerView(catalogues.sticker);
    stickerView_ = sticker;
    // Returning to category 0 here makes the panel open on its first category, not on the one last
    // used.
    host->addPanel(panels::stickerView, sticker, [sticker, controller](const PanelRequest&) {
        sticker->loadCategory(0);
        sticker->content()->selectCategory(0);
        sticker->setDelegate(controller);
    });
    auto* animation = new StickerAnimationView(catalogues.stickerAnim);
    stickerAnimView_ = animation;
    host->addPanel(
        panels::stickerAnimView, animation,
        [animation, controller](const PanelRequest&) { animation->setDelegate(controller); });
    auto* background = new BgView(catalogues.bg);
    bgView_ = background;
    host->addPanel(panels::bgView, background,
                   [background, controller](const PanelRequest& request) {
                       background->setDelegate(controller);
                       background->setIsAdd(request.isAdd);
                   });
    auto* music = new MusicView;
    musicView_ = music;
    host->addPanel(panels::musicView, music, [music, controller](const PanelRequest& request) {
        music->setDelegate(controller);
        // A request whose layer is missing or is not a MusicInfo leaves musicInfo null.
        music->musicInfo = std::dynamic_pointer_cast<MusicInfo>(request.layer);
    });
    // No tool opens it; a request for it would show the project's stickers and texts.
    auto* duration = new DurationView;
    durationView_ = duration;
    host->addPanel(panels::durationView, duration,
                   [duration, controller](const PanelRequest& request) {
                       // The project is asked for at each request, not captured, so the panel gets
                       // the controller's current one.
                       duration->setProject(controller->project());
                       duration->setBaseInfo(request.layer);
                       duration->setDelegate(controller);
                   });

    // The sticker panel stays registered in this layout too. The action captures this object, so
    // it may run only while the object lives.
    if (phoneLayout())
        controller->setToolAction(tools::sticker, [this] { presentStickerScreen(); });
}

MediaPanels::~MediaPanels() = default;

// Like the getters below, this gives null once the panel has been destroyed.
StickerView* MediaPanels::stickerView() const {
    return stickerView_;
}
StickerAnimationView* MediaPanels::stickerAnimView() const {
    return stickerAnimView_;
}
BgView* MediaPanels::bgView() const {
    return bgView_;
}
MusicView* MediaPanels::musicView() const {
    return musicView_;
}
DurationView* MediaPanels::durationView() const {
    return durationView_;
}

// Each call makes a new screen that deletes itself when closed, so the returned pointer is good
// only until then.
StickerController* MediaPanels::presentStickerScreen() {
    auto* screen = new StickerController(catalogues_.sticker, &editor_);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setDelegate(&editor_.controller());
    screen->open();
    return screen;
}

// The part keeps references to the editor and the catalogues, so both must outlive it.
std::shared_ptr<EditorParts> installMediaPanels(EditorWidget& editor) {
    return std::make_shared<MediaPanels>(editor, SharedManager::shared());
}

}  // namespace lumvik
