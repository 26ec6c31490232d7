/*
 * Keeps four media panels ready inside the editor's panel place and swaps them through one
 * function. A tool choice comes in at toggle, which hands the panel the shared delegate and its
 * starting state and then calls showPanel; closing takes the same road with a null panel. The
 * shown_ pointer decides whether a choice opens or closes, so it changes only in showPanel. The
 * sticker tool on a phone layout leaves this path and opens a modal screen instead.
 */
#include "lumvik/panels/media/widgets/MediaPanels.h"

#include <QFrame>
#include <QSettings>
#include <QVBoxLayout>

#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/panels/media/MediaPanelsDelegate.h"
#include "lumvik/panels/media/widgets/BgView.h"
#include "lumvik/panels/media/widgets/CellStrip.h"
#include "lumvik/panels/media/widgets/MusicView.h"
#include "lumvik/panels/media/widgets/StickerAnimationView.h"
#include "lumvik/panels/media/widgets/StickerController.h"
#include "lumvik/panels/media/widgets/StickerView.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

// The setting is read on each call, so a change counts from the next toggle. Spaces and case are
// ignored: " Phone " matches, and a missing setting means the panel layout.
bool phoneLayout() {
    const QString layout = QSettings().value(QStringLiteral("layout")).toString().trimmed();
    return layout.compare(QLatin1String("phone"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Both references are kept, so the editor and the catalogues must outlive this object. The panels
// are children of the panel place, which deletes them; the QPointer members then turn null.
MediaPanels::MediaPanels(EditorWidget& editor, const SharedManager& catalogues)
    : editor_(editor), catalogues_(catalogues) {
    delegate_ = new MediaPanelsDelegate(editor.controller());
    QFrame* place = editor.panelPlace();
    stickerView_ = new StickerView(catalogues.sticker, place);
    stickerAnimView_ = new StickerAnimationView(catalogues.stickerAnim, place);
    bgView_ = new BgView(catalogues.bg, place);
    musicView_ = new MusicView(place);
    // The shown panel fills the panel area; hidden ones take no room.
    auto* layout = place->layout() ? place->layout() : new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::initializer_list<MediaToolView*> panels = {
        stickerView_.data(), stickerAnimView_.data(), bgView_.data(), musicView_.data()};
    for (MediaToolView* panel : panels) {
        panel->hide();
        layout->addWidget(panel);
    }
}

MediaPanels::~MediaPanels() = default;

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
MediaToolView* MediaPanels::shownPanel() const {
    return shown_;
}

// The leaving panel is emptied before it is hidden, and the new one is filled last. Passing the
// panel already shown empties and refills it; closing on a second choice is toggle's work.
void MediaPanels::showPanel(MediaToolView* panel, double height) {
    QFrame* place = editor_.panelPlace();
    if (shown_) {
        shown_->clearContent();
        shown_->hide();
        shown_ = nullptr;
    }
    if (!panel) {
        place->setFixedHeight(0);
        return;
    }
    shown_ = panel;
    place->setFixedHeight(int(height));
    panel->show();
    // The panel gets its size before it fills itself.
    panel->setGeometry(0, 0, place->width(), int(height));
    // A pending layout would otherwise wait for the event loop, after reloadContent has already
    // used the panel's size.
    if (place->layout()) place->layout()->activate();
    panel->reloadContent();
}

void MediaPanels::toggle(Panel which) {
    EditController& controller = editor_.controller();
    switch (which) {
        case Panel::sticker:
            if (phoneLayout()) {
                presentStickerScreen();
                return;
            }
            // The test comes before the seeding, so a choice that closes the panel doesn't load a
            // category first.
            if (shown_.data() == stickerView_.data()) return showPanel(nullptr, 0);
            stickerView_->loadCategory(0);
            stickerView_->content()->selectCategory(0);
            stickerView_->setDelegate(delegate_);
            return showPanel(stickerView_.data(), StickerView::panelHeight);
        case Panel::stickerAnimation:
            if (shown_.data() == stickerAnimView_.data()) return showPanel(nullptr, 0);
            stickerAnimView_->setDelegate(delegate_);
            return showPanel(stickerAnimView_.data(), StickerAnimationView::panelHeight);
        case Panel::background:
            if (shown_.data() == bgView_.data()) return showPanel(nullptr, 0);
            bgView_->setDelegate(delegate_);
            bgView_->setIsAdd(false);
            return showPanel(bgView_.data(), BgView::panelHeight);
        case Panel::musicTrim: {
            if (shown_.data() == musicView_.data()) return showPanel(nullptr, 0);
            musicView_->setDelegate(delegate_);
            // Set before showPanel, because reloadContent reads it. The cast gives null for a
            // layer that isn't music, and the panel then leaves its strip as it was.
            musicView_->musicInfo =
                std::dynamic_pointer_cast<MusicInfo>(controller.timelineLayer());
            return showPanel(musicView_.data(), MusicView::panelHeight);
        }
    }
}

// The screen deletes itself once closed, and open() returns without waiting, so the returned
// pointer is good only while the screen is up.
StickerController* MediaPanels::presentStickerScreen() {
    auto* screen = new StickerController(catalogues_.sticker, &editor_);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setDelegate(delegate_);
    screen->open();
    return screen;
}

void MediaPanels::showTool(ToolType) {
    // Another tool bar means another selection: a media panel left open would act on it.
    if (shown_) showPanel(nullptr, 0);
}

// There is no toggle test here: a background panel already open is refilled in the mode asked for.
void MediaPanels::showBackgroundPanel(bool isAdd, double height) {
    bgView_->setDelegate(delegate_);
    bgView_->setIsAdd(isAdd);
    showPanel(bgView_.data(), height);
}

void MediaPanels::closePanel() {
    // Without the test, showPanel would fold the place to height 0 even when no media panel is
    // open.
    if (shown_) showPanel(nullptr, 0);
}

std::shared_ptr<EditorParts> installMediaPanels(EditorWidget& editor) {
    return std::make_shared<MediaPanels>(editor, SharedManager::shared());
}

}  // namespace lumvik
