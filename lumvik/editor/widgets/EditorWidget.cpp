/*
 * Builds the editor's screen around an EditController and keeps its geometry in step with the open
 * panel. The constructor lays out the empty places, gathers the services, creates the controller,
 * runs the installers that fill the places, and only then connects the signals and lets the
 * controller load. Clicks go to the controller, its buttonsChanged comes back through
 * followButtons, and its requests for dialogs arrive at Navigator, which reports the user's choice
 * through callbacks. The height of panelPlace_ drives the rest of the layout: a resize of it,
 * caught by the event filter, sets the panel row and the timeline again in followPanelArea.
 */
#include "lumvik/editor/widgets/EditorWidget.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "lumvik/editor/CompositionServices.h"
#include "lumvik/editor/EditorPartsList.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/QtScheduler.h"
#include "lumvik/editor/canvas/widgets/EditView.h"
#include "lumvik/editor/widgets/InputHold.h"
#include "lumvik/editor/widgets/LoopingPreviewPlayer.h"
#include "lumvik/editor/widgets/QualityController.h"
#include "lumvik/editor/widgets/RZProgressHud.h"
#include "lumvik/panels/base/widgets/PanelHost.h"
#include "lumvik/playback/VideoPlayerView.h"
#include "lumvik/share/widgets/ShareScreen.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

// The screens the controller opens, as widgets over the editor.
class EditorWidget::Navigator : public EditorNavigator {
  public:
    explicit Navigator(EditorWidget* screen) : screen_(screen) {}

    // Returns at once; the answer comes later from the box's finished signal. If the editor is
    // already gone, no box opens and the callback is not called.
    void askToSave(std::function<void(Answer)> answer) override {
        if (!screen_) return;
        auto* box =
            question(QStringLiteral("saveQuestion"), EditorWidget::tr("Do you want to save?"));
        QPushButton* no = addButton(box, "no", EditorWidget::tr("No"), QMessageBox::NoRole);
        QPushButton* yes = addButton(box, "yes", EditorWidget::tr("Yes"), QMessageBox::YesRole);
        // Escape, closing the box and Cancel keep the editor open: left to itself the box
        // would take its one NoRole button for Escape and throw the edits away.
        box->setEscapeButton(
            addButton(box, "cancel", EditorWidget::tr("Cancel"), QMessageBox::RejectRole));
        // The choice is read by comparing button pointers, which are still good here because a box
        // with WA_DeleteOnClose is deleted through the event loop, after finished. Whatever is
        // neither yes nor no counts as dismissed.
        QObject::connect(box, &QMessageBox::finished, box, [box, no, yes, answer] {
            const auto* clicked = box->clickedButton();
            answer(clicked == yes ? Answer::yes : clicked == no ? Answer::no : Answer::dismissed);
        });
        box->open();
        // Must come after the buttons are added: the hold filters the child widgets the box has at
        // that moment.
        holdIfReplacing(box);
    }

    // Anything but a click on the cancel button counts as wait, so closing the box cannot stop the
    // export. That includes closeExportQuestion taking the box away, which also runs this answer.
    void askAboutRunningExport(std::function<void(ExportAnswer)> answer) override {
        if (!screen_) return;
        auto* box = question(QStringLiteral("exportQuestion"),
                             EditorWidget::tr("A video is being exported. Wait for it to finish, "
                                              "or cancel the export and close?"));
        QPushButton* cancel = addButton(box, "cancelExport", EditorWidget::tr("Cancel export"),
                                        QMessageBox::DestructiveRole);
        box->setEscapeButton(
            addButton(box, "wait", EditorWidget::tr("Wait"), QMessageBox::RejectRole));
        QObject::connect(box, &QMessageBox::finished, box, [box, cancel, answer] {
            answer(box->clickedButton() == cancel ? ExportAnswer::cancel : ExportAnswer::wait);
        });
        // A QPointer, so it empties itself once the box is deleted, and a later
        // closeExportQuestion does nothing.
        exportQuestion_ = box;
        box->open();
    }

    void closeExportQuestion() override {
        if (!exportQuestion_) return;
        // The user may be reaching for one of its buttons: what opens in its place soon ignores
        // that click.
        exportQuestion_->done(QDialog::Rejected);
        // Read by the next box that calls holdIfReplacing.
        questionTakenAway_.start();
    }

    void showAlert(const QString& message) override {
        if (!screen_) return;
        auto* box =
            new QMessageBox(QMessageBox::Warning, QString(), message, QMessageBox::Ok, screen_);
        // Qt's own "OK" has no entry in the program's tables.
        box->button(QMessageBox::Ok)->setText(QObject::tr("OK"));
        box->setObjectName(QStringLiteral("alert"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        holdIfReplacing(box);
    }

    // Answers true only for the button that leaves. The closing flag changes that button's wording
    // and nothing else.
    void askAfterFailedSave(const QString& message, bool closing,
                            std::function<void(bool)> answer) override {
        if (!screen_) return;
        auto* box = question(QStringLiteral("saveFailed"), message);
        box->setIcon(QMessageBox::Warning);
        QPushButton* leave = addButton(box, "leaveWithoutSaving",
                                       closing ? EditorWidget::tr("Quit Without Saving")
                                               : EditorWidget::tr("Leave Without Saving"),
                                       QMessageBox::DestructiveRole);
        // Escape and closing the box keep the editor open with the edits.
        QPushButton* keep = addButton(box, "keepEditing", EditorWidget::tr("Keep Editing"),
                                      QMessageBox::RejectRole);
        // The same button serves Escape and Enter, so neither key can drop the edits by accident.
        box->setEscapeButton(keep);
        box->setDefaultButton(keep);
        QObject::connect(box, &QMessageBox::finished, box,
                         [box, leave, answer] { answer(box->clickedButton() == leave); });
        box->open();
        holdIfReplacing(box);
    }

    void showQualitySheet(std::function<void(double)> chosen) override {
        if (!screen_) return;
        auto* sheet = new QualityController(std::move(chosen), screen_);
        sheet->popUpBelow(screen_->btnSave_);
    }

    void showShare(const QString& moviePath, std::function<void()> closed) override {
        if (!screen_) return;
        auto* share = new ShareScreen(moviePath, screen_);
        // With screen_ as the context object, the callback is disconnected when the editor is
        // destroyed and cannot run after it.
        QObject::connect(share, &ShareScreen::closed, screen_, std::move(closed));
        share->show();
        share->raise();
    }

    void leave() override {}  // the owner pops the screen on finished()

  private:
    // A box opening where a question was just taken away by the program.
    void holdIfReplacing(QWidget* box) {
        // isValid() comes first because elapsed() means nothing on a timer that was not started.
        if (questionTakenAway_.isValid() && questionTakenAway_.elapsed() < replacingBoxHoldMs)
            holdInput(box);
        // Cleared whether or not the box was held, so one question taken away affects at most the
        // next box.
        questionTakenAway_.invalidate();
    }
    // Returns the box without buttons and not yet open; the caller adds them, connects finished
    // and opens it. It is deleted when closed. The caller must have checked screen_, which becomes
    // the parent.
    QMessageBox* question(const QString& name, const QString& text) const {
        auto* box =
            new QMessageBox(QMessageBox::NoIcon, QString(), text, QMessageBox::NoButton, screen_);
        box->setObjectName(name);
        box->setAttribute(Qt::WA_DeleteOnClose);
        return box;
    }
    static QPushButton* addButton(QMessageBox* box, const char* name, const QString& text,
                                  QMessageBox::ButtonRole role) {
        QPushButton* button = box->addButton(text, role);
        button->setObjectName(QLatin1String(name));
        return button;
    }

    // Becomes null when the editor is destroyed; the methods that open something test it first.
    QPointer<EditorWidget> screen_;
    QPointer<QMessageBox> exportQuestion_;
    // Valid only between closeExportQuestion and the next holdIfReplacing.
    QElapsedTimer questionTakenAway_;
};

// The order matters: the places exist before the controller, the controller before the installers,
// and the canvas and timeline limits are read only after the installers have run.
EditorWidget::EditorWidget(ProjectPtr project, bool isTemplate, EditorWidgetServices services,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("EditController"));
    // A QWidget subclass does not paint its stylesheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#EditController { background: #14141a; }"
        "#topBar QPushButton { color: white; background: transparent; border: none;"
        "  font-size: 22px; padding: 4px 10px; }"
        "#topBar QPushButton:disabled { color: #55555f; }"
        "#topBar QPushButton#btnSave { font-size: 15px; font-weight: bold; color: #14141a;"
        "  background: #3dd7be; border-radius: 8px; padding: 6px 16px; }"
        "QPushButton#btnPlay, QPushButton#btnPause { color: white; background: rgba(0,0,0,110);"
        "  border: 1px solid rgba(255,255,255,60); border-radius: 24px; font-size: 18px; }"
        "#toolPlace, #panelPlace, #timelinePlace, #panelRow { background: #1c1c24; }"
        "#toolPlace, #panelPlace, #timelinePlace { border-top: 1px solid #2a2a34; }"
        "QPushButton#btnClosePanel { color: white; background: #3d3d4a; border: none;"
        "  border-radius: 6px; font-size: 13px; font-weight: bold; padding: 6px 10px; }"
        "QPushButton#btnClosePanel:hover { background: #4a4a58; }"));

    auto* top = new QFrame(this);
    // The name is used by the stylesheet and also by fixedAround, which finds the bar by it.
    top->setObjectName(QStringLiteral("topBar"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(10, 6, 12, 6);
    btnBack_ = makeButton(QStringLiteral("btnBack"), QStringLiteral("‹"), tr("Back"));
    btnUndo_ = makeButton(QStringLiteral("btnUndo"), QStringLiteral("↶"), tr("Undo"));
    btnRedo_ = makeButton(QStringLiteral("btnRedo"), QStringLiteral("↷"), tr("Redo"));
    btnSave_ = makeButton(QStringLiteral("btnSave"), tr("Export"), tr("Export the video"));
    btnBack_->setShortcut(QKeySequence::Back);
    btnUndo_->setShortcut(QKeySequence::Undo);
    btnRedo_->setShortcut(QKeySequence::Redo);
    // Back and export keep their room while a tool bar hides them, so nothing slides under the
    // pointer between two quick clicks.
    for (QPushButton* button : {btnBack_, btnSave_}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
    for (QPushButton* button : {btnBack_, btnUndo_, btnRedo_}) topLayout->addWidget(button);
    topLayout->addStretch();
    topLayout->addWidget(btnSave_);

    videoView_ = new VideoPlayerView(this);
    videoView_->setObjectName(QStringLiteral("videoView"));
    videoView_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    btnPlay_ = makeButton(QStringLiteral("btnPlay"), QStringLiteral("▶"), tr("Play"));
    btnPause_ = makeButton(QStringLiteral("btnPause"), QStringLiteral("❚❚"), tr("Pause"));
    for (QPushButton* button : {btnPlay_, btnPause_}) {
        // The buttons float over the preview outside any layout, and placePlayButtons moves them.
        // setParent also hides them; followButtons decides later which is shown.
        button->setParent(videoView_);
        button->setFixedSize(48, 48);
    }
    // Both may own Space because Qt does not match the shortcut of a hidden widget. With both
    // visible the key would be ambiguous and click neither, so one at most should be shown.
    btnPlay_->setShortcut(Qt::Key_Space);
    btnPause_->setShortcut(Qt::Key_Space);
    // The preview shrinks and grows with the panel area, not only with the editor.
    videoView_->installEventFilter(this);

    // The tool bar, the panel area and the timeline come with their own widgets.
    toolPlace_ = new QFrame(this);
    toolPlace_->setObjectName(QStringLiteral("toolPlace"));
    // fixedAround reads this height back through maximumHeight(), so the place needs a real
    // maximum.
    toolPlace_->setFixedHeight(64);
    // The panel area with its close control beside it; the row is as high as the area.
    panelRow_ = new QFrame(this);
    panelRow_->setObjectName(QStringLiteral("panelRow"));
    panelRow_->setFixedHeight(0);
    panelPlace_ = new QFrame(panelRow_);
    panelPlace_->setObjectName(QStringLiteral("panelPlace"));
    panelPlace_->setFixedHeight(0);
    // Whoever resizes the panel area need not tell the editor: the Resize event leads to
    // followPanelArea.
    panelPlace_->installEventFilter(this);
    closeColumn_ = new QWidget(panelRow_);
    // Ignoring the vertical hint keeps the button from having a say in the row's height, which
    // comes from the panel area alone.
    closeColumn_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    closeColumn_->hide();
    btnClosePanel_ = new QPushButton(tr("Close"), closeColumn_);
    btnClosePanel_->setObjectName(QStringLiteral("btnClosePanel"));
    btnClosePanel_->setCursor(Qt::PointingHandCursor);
    btnClosePanel_->setFocusPolicy(Qt::NoFocus);
    auto* closeLayout = new QVBoxLayout(closeColumn_);
    closeLayout->setContentsMargins(6, 8, 8, 0);
    closeLayout->addWidget(btnClosePanel_);
    closeLayout->addStretch();
    auto* rowLayout = new QHBoxLayout(panelRow_);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addWidget(panelPlace_, 1);
    rowLayout->addWidget(closeColumn_);
    timelinePlace_ = new QFrame(this);
    timelinePlace_->setObjectName(QStringLiteral("timelinePlace"));
    timelinePlace_->setFixedHeight(140);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(videoView_, 1);
    layout->addWidget(toolPlace_);
    layout->addWidget(panelRow_);
    layout->addWidget(timelinePlace_);

    EditorServices core;
    // For this and the services below, the real one is made only when the caller supplied none.
    core.builder =
        services.builder ? services.builder : std::make_shared<CompositionPreviewBuilder>();
    core.buildRunner = services.buildRunner ? services.buildRunner
                                            : std::make_shared<PooledBuildRunner>();
    core.exporter =
        services.exporter ? services.exporter : std::make_shared<CompositionMovieExporter>();
    core.store = services.store
                     ? services.store
                     : std::make_shared<ProjectListStore>(SharedManager::shared().project);
    core.scheduler = services.scheduler ? services.scheduler : std::make_shared<QtScheduler>();
    core.hud = services.hud ? services.hud : std::make_shared<RZProgressHud>();
    core.laterThumbnails = services.laterThumbnails;
    auto parts = std::make_shared<EditorPartsList>();
    parts->add(services.parts);
    // The controller shares this list, so the parts the installers add after its creation still
    // reach it.
    core.parts = parts;
    core.navigator = std::make_shared<Navigator>(this);
    // Held weakly: the factory sits in the controller's services and yields no player once the
    // view is gone.
    QPointer<VideoPlayerView> view = videoView_;
    core.makePlayer = [view](const PreviewItem& item) -> std::shared_ptr<PreviewPlayer> {
        if (!view) return nullptr;
        return std::make_shared<LoopingPreviewPlayer>(view, item);
    };
    controller_ = new EditController(std::move(project), isTemplate, std::move(core), this);
    for (const auto& install : services.installers) parts->add(install(*this));
    // The play buttons keep off the selected layer's frame, which the canvas lays over them.
    overlay_ = videoView_->findChild<EditView*>();
    // The canvas exists only if an installer made it, hence the search after they ran. Without
    // one, overlay_ stays null and the buttons are placed with empty rectangles.
    if (overlay_ && overlay_->model())
        connect(overlay_->model(), &CanvasModel::changed, this, &EditorWidget::placePlayButtons);
    // A part may have set its own limits: minimum 60 and maximum 140 give 60 and 140, while an
    // untouched place gives 140 for both and never shrinks. The qMin keeps least from exceeding
    // most, which std::clamp in followPanelArea requires.
    timelineLeast_ = qMin(timelinePlace_->minimumHeight(), timelinePlace_->maximumHeight());
    timelineMost_ = timelinePlace_->maximumHeight();
    // Overwrites the place's minimum and maximum, so both must be read before this.
    timelinePlace_->setFixedHeight(timelineMost_);

    connect(btnBack_, &QPushButton::clicked, controller_, &EditController::backAction);
    connect(btnUndo_, &QPushButton::clicked, controller_, &EditController::undoAction);
    connect(btnRedo_, &QPushButton::clicked, controller_, &EditController::redoAction);
    connect(btnSave_, &QPushButton::clicked, controller_, &EditController::saveAction);
    connect(btnPlay_, &QPushButton::clicked, controller_, &EditController::playVideo);
    connect(btnPause_, &QPushButton::clicked, controller_, &EditController::pauseVideo);
    connect(btnClosePanel_, &QPushButton::clicked, controller_, &EditController::closePanelArea);
    // One panel may replace another at the same height, which sends no resize, yet the close
    // column depends on which panel is shown.
    connect(PanelHost::in(panelPlace_), &PanelHost::panelShown, this,
            &EditorWidget::followPanelArea);
    connect(controller_, &EditController::buttonsChanged, this, &EditorWidget::followButtons);
    connect(controller_, &EditController::closeSettled, this, &EditorWidget::closeSettled);
    connect(controller_, &EditController::finished, this, &EditorWidget::finished);

    // Loads after the connections are made, so signals sent meanwhile are heard. The followButtons
    // call after it sets the first state even if none was sent.
    controller_->viewDidLoad();
    followButtons();
}

// Left to Qt, children are deleted in list order, and the view was added before the controller.
EditorWidget::~EditorWidget() {
    // The player goes before the view it draws into.
    delete controller_;
}

// The name is what button() looks up and what the stylesheet selects by. The parent set here is
// provisional: the layouts and the play button setup move the button to its final one.
QPushButton* EditorWidget::makeButton(const QString& name, const QString& text,
                                      const QString& tip) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Searches all descendants, so buttons nested in the preview or the panel row are found too; null
// for an unknown name.
QPushButton* EditorWidget::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

bool EditorWidget::requestClose() {
    return controller_->requestClose();
}

void EditorWidget::followButtons() {
    btnUndo_->setEnabled(controller_->undoEnabled());
    btnRedo_->setEnabled(controller_->redoEnabled());
    btnPlay_->setVisible(controller_->playShown());
    btnPause_->setVisible(controller_->pauseShown());
}

void EditorWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    limitPanelArea();
    placePlayButtons();
}

// Only observes: the events still go on to the watched widgets.
bool EditorWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == videoView_) placePlayButtons();
        if (watched == panelPlace_) followPanelArea();
    }
    return QWidget::eventFilter(watched, event);
}

int EditorWidget::previewLeast(int windowHeight) {
    const double tall = 1000, shortest = 700;
    // The share rises linearly between the two heights and is flat outside them: 600 gives 150 (a
    // quarter), 850 gives 0.325 and so 277 after rounding up, 1000 gives 400.
    const double share =
        0.25 + 0.15 * std::clamp((windowHeight - shortest) / (tall - shortest), 0.0, 1.0);
    return int(std::ceil(share * windowHeight));
}

// The height above and below the panel area besides the preview's: the top bar, the tool bar and
// the timeline at the given height.
static int fixedAround(const QWidget& editor, const QWidget& toolPlace, int timeline) {
    auto* top = editor.findChild<QFrame*>(QStringLiteral("topBar"));
    // Takes hints and limits instead of current heights, which can lag until the layout has run.
    return (top ? top->sizeHint().height() : 0) + toolPlace.maximumHeight() + timeline;
}

void EditorWidget::limitPanelArea() {
    // Whatever panel opens, the preview keeps its least height, below the top bar and above the
    // tool bar and the timeline at its least height.
    const int fixed = fixedAround(*this, *toolPlace_, timelineLeast_);
    // In an editor filling a window 1000 high, with a top bar of 50, a tool bar of 64 and a least
    // timeline of 60, the limit is 1000 - 174 - 400 = 426.
    PanelHost::in(panelPlace_)->setHeightLimit(height() - fixed - previewLeast(window()->height()));
    // Called even if the panel kept its height, since the timeline's share also depends on the
    // editor's height.
    followPanelArea();
}

void EditorWidget::followPanelArea() {
    // The hosts size the area; its row, and so the editor's layout, follow.
    const int panel = panelPlace_->height();
    panelRow_->setFixedHeight(panel);
    // The timeline keeps its rows while the panel fits beside them and gives them up, down to its
    // least height, as the panel grows past that.
    const int room = height() - fixedAround(*this, *toolPlace_, timelineMost_) -
                     previewLeast(window()->height());
    // In a window 1000 high with bars of 50 and 64 and a timeline between 60 and 140, room is 346.
    // A panel of 300 leaves the timeline at 140, one of 380 is 34 over and leaves 106, and one at
    // the limit of 426 leaves 60.
    timelinePlace_->setFixedHeight(
        std::clamp(timelineMost_ - qMax(0, panel - room), timelineLeast_, timelineMost_));
    // The text panel carries its own close button.
    const bool open = panel > 0 && PanelHost::in(panelPlace_)->shownName() != panels::textEditView;
    // Showing the column narrows panelPlace_, whose resize calls this method again; the height is
    // unchanged, so the second pass sets the same values and it ends there.
    closeColumn_->setVisible(open);
}

// The model's rectangles are in the canvas's coordinates; adding overlay_->pos() turns them into
// the preview's, in which the buttons are moved.
void EditorWidget::placePlayButtons() {
    QRectF canvasRect, frame;
    if (overlay_ && overlay_->model()) {
        const QPointF offset = overlay_->pos();
        canvasRect = overlay_->model()->videoRect().translated(offset);
        frame = overlay_->model()->frameArea().translated(offset);
    }
    const QPoint at = canvas::playButtonPlace(QSizeF(videoView_->size()), canvasRect, frame,
                                              QSizeF(btnPlay_->size()))
                          .toPoint();
    // Both move, though one may be hidden, so play and pause swap in the same spot.
    btnPlay_->move(at);
    btnPause_->move(at);
    // Back to the canvas's coordinates: a button at (300, 200) over a canvas at (10, 20) is
    // reported at (290, 180).
    if (overlay_) overlay_->keepNoteOff(QRectF(at - overlay_->pos(), btnPlay_->size()));
}

}  // namespace lumvik
