#pragma once
// The editor's logic, without any display: the project being edited, the editor's time and the
// preview's redraw rules, undo and redo through the project's history, leaving with a save or the
// template question, and export with its progress. It reaches the player, the exporter, the HUD,
// the scheduler, the screens it opens and the project list through EditorServices, so every rule
// can be driven by fakes. The widgets (EditorWidget) only forward touches and show its state.
//
// Threads: GUI thread only; every deferred step runs through the scheduler, every callback of a
// service comes back on the GUI thread. The preview's builds run on the build runner's thread:
// the preview shows its last frame meanwhile, and the changes made during a build lead to one
// more build of the project as it is then, whose result alone is shown.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "lumvik/editor/EditorPorts.h"
#include "lumvik/editor/layers/LayerDelegate.h"
#include "lumvik/editor/timeline/RZTimelineDelegate.h"
#include "lumvik/editor/tools/ToolCatalogue.h"
#include "lumvik/editor/tools/ToolViewDelegate.h"
#include "lumvik/model/Project.h"
#include "lumvik/panels/media/BgViewDelegate.h"
#include "lumvik/panels/media/DurationViewDelegate.h"
#include "lumvik/panels/media/MusicViewDelegate.h"
#include "lumvik/panels/media/StickerAnimationDelegate.h"
#include "lumvik/panels/media/StickerDelegate.h"
#include "lumvik/panels/simple/RatioViewDelegate.h"
#include "lumvik/panels/simple/SliderDelegates.h"
#include "lumvik/panels/simple/SwatchDelegates.h"
#include "lumvik/panels/text/FontViewDelegate.h"
#include "lumvik/panels/text/TextStlDelegate.h"

namespace lumvik {

struct ImportServices;
struct VXPHAsset;
class VXPhotosPickerViewDelegate;
class ImportState;

struct EditorServices {
    std::shared_ptr<PreviewBuilder> builder;
    // Where the builds run; none: on the GUI thread, at once (for tests of the rules alone).
    std::shared_ptr<BuildRunner> buildRunner;
    PlayerFactory makePlayer;
    std::shared_ptr<MovieExporter> exporter;
    std::shared_ptr<ProgressHud> hud;
    std::shared_ptr<Scheduler> scheduler;
    std::shared_ptr<EditorNavigator> navigator;
    std::shared_ptr<ProjectStore> store;
    std::shared_ptr<EditorParts> parts;  // optional
    // Where a window's close leaves the thumbnail; none: the close waits for it as leaving does.
    std::shared_ptr<LaterThumbnails> laterThumbnails;
};

class Throttle;

class EditController : public QObject,
                       public RZTimelineDelegate,
                       public ToolViewDelegate,
                       public OpacityViewDelegate,
                       public VolumeViewDelegate,
                       public FontSizeViewDelegate,
                       public BlurViewDelegate,
                       public ColorViewDelegate,
                       public GradientDelegate,
                       public RatioViewDelegate,
                       public LayerDelegate,
                       public TextStlDelegate,
                       public FontViewDelegate,
                       public StickerDelegate,
                       public StickerAnimationDelegate,
                       public BgViewDelegate,
                       public MusicViewDelegate,
                       public DurationViewDelegate,
                       public PinRootViewDelegate {
    Q_OBJECT
  public:
    static constexpr double timelinePointsPerSecond = 50;
    static constexpr double previewLongSide = 2048;
    // The message of the HUD while exporting.
    static const QString exportMessage;

    // Where leaving stands.
    enum class Leaving { editing, asking, saving, left };

    EditController(ProjectPtr project, bool isTemplate, EditorServices services,
                   QObject* parent = nullptr);
    ~EditController() override;

    // --- set-up and preview ---
    // Lays the project out in time, fills the parts, builds the player, sets the buttons and
    // starts observing the export progress notification.
    void viewDidLoad();
    // Builds the preview again after the caller's handler (see startBuild).
    void rebuildPlayer();
    void releasePlayer();
    // Moves the editor's time, the preview and the timeline's playhead to seconds.
    void seekPreview(double seconds);
    void playVideo();
    void pauseVideo();
    void doneAction();
    bool isPlaying() const;

    // --- timeline events ---
    void timelineItemSelected(const BaseInfoPtr& layer, const ContentInfoPtr& content);
    void timelineDeselected();
    void addBackgroundItem();
    void timelineScrolled(double seconds);

    // --- selection ---
    // The canvas says which layer it has selected (none when it dropped its selection).
    void canvasSelectionChanged(const BaseInfoPtr& layer);
    // The layer selected on the canvas, which the panels' handlers act on.
    const BaseInfoPtr& selectedLayer() const { return selectedLayer_; }
    // The timeline's selected item: its layer and the content chosen in it.
    const BaseInfoPtr& timelineLayer() const { return timelineLayer_; }
    const ContentInfoPtr& timelineContent() const { return timelineContent_; }
    // Lays the canvas selection frame out again and redraws the preview by a re-seek.
    void layoutSelection();

    // --- canvas ---
    // What the canvas overlay asks of the screen: the tool bar for a kind, the timeline's
    // selection dropped (a tap on an empty place), the timeline showing words typed in place,
    // and typing into a newly added text.
    void canvasShowTool(ToolType tool);
    void canvasDropTimelineSelection();
    void canvasWordsChanged();
    void beginTextEditing(const BaseInfoPtr& layer);

    // --- edit loop and undo ---
    // Records the present state as one undo step, unless it is the state already recorded.
    void commitHistory();
    void undoAction();
    void redoAction();
    void refreshEditor();
    // Redraws the current frame after a change of appearance, by a nudged re-seek.
    void refreshPreview();
    // A documents file the editor wrote for the project (an import); the clean-up on leaving
    // deletes it when nothing keeps it.
    void noteDocumentFile(const QString& name);

    // --- leaving ---
    void backAction();
    void discardAndLeave();
    void saveAndLeave();
    // The main window's close: starts leaving as the back button does (while an export runs,
    // asks whether to wait for it or cancel it first); true once it has left. Otherwise
    // closeSettled follows once the question or the save has ended.
    bool requestClose();
    // A close asked for while no longer editing or while exporting is still coming.
    bool closing() const { return closing_; }

    // --- export ---
    void saveAction();
    void exportVideo(double longSide);
    void postExportProgress();
    void statusUpdate(const QVariantMap& userInfo);
    void showProgressHud(const QString& message);

    // --- text panels (EditControllerText.cpp): the selected text's look, font and animation ---
    void textSizeChanged(double value) override;
    void textOpacityChanged(double value) override;
    void textEditEnded() override;
    void textAlignmentChosen(int alignment) override;
    void textColorChosen(const QString& color) override;
    void textStyleChosen(const QString& textColor, const QString& strokeColor,
                         double strokeWidth) override;
    void gradientStartChosen(const QString& color) override;
    void gradientMiddleChosen(const QString& color) override;
    void gradientEndChosen(const QString& color) override;
    void textStrokeColorChosen(const QString& color) override;
    void textStrokeWidthChanged(double value) override;
    void textShadowColorChosen(const QString& color) override;
    void textShadowXChanged(double value) override;
    void textShadowYChanged(double value) override;
    void textPatternChosen(const QString& name) override;
    void applyTextAnimation(const TextInfoPtr& style) override;
    void addStyledText(const TextInfoPtr& style) override;
    void textAnimationSpeedChanged(double value) override;
    void setTextFont(const QString& fontName) override;
    // The selected layer when it is a text, else null.
    TextInfoPtr selectedText() const;
    // --- media panels: stickers, sticker animations, backgrounds, music trim, layer duration
    // (EditControllerMedia.cpp) ---
    // A catalogue sticker: a copy of it is added at the playhead after the current event.
    void stickerChosen(const MediaInfoPtr& sticker) override;
    void addSticker(const MediaInfoPtr& sticker);
    // The selected layer takes the template layer's kind, transform and filters (as copies).
    void applyStickerAnimation(const MediaInfoPtr& templateLayer) override;
    // The speed slider: the selected animation's length; the project list is written at most
    // every 200 ms while the slider moves, and at its release (animationSpeedEnded).
    void animationSpeedChanged(double seconds) override;
    void animationSpeedEnded() override;
    // A shipped or picked background, added after the last one or replacing the content of the
    // background selected on the timeline.
    void backgroundChosen(ContentType kind, const QString& fileName, bool isAdd) override;
    void addBackgroundFromLibrary() override;
    void musicTrimChanged(double trimStart) override;
    void layerPinSelected(const BaseInfoPtr& layer) override;
    void layerTimingChanged() override;
    void pinRootSelected(const BaseInfoPtr& layer) override;
    // Writes the project list; a failure is logged, not shown.
    void saveProjectList();
    // --- imports: music, sound, fonts, photos and videos, trim (EditControllerImports.cpp) ---
    // The pickers, alerts, picked files and trim screen the imports reach; set by the screen
    // before the user can import anything.
    void setImportServices(const ImportServices& services);
    // The document picker for music and movies, or for fonts; a picked document is handled by
    // importType.
    void importMusic();
    void importFont();
    void documentsPicked(const QStringList& paths);
    void copyMusic(const QString& path);
    void soundExtractionFinished(bool success, const QString& fileName);
    void addMusic(const QString& fileName);
    // The answer of a music-library picker (the items' asset paths), which no screen opens here,
    // and the sound export of its first item.
    void mediaItemsPicked(const QStringList& assetPaths);
    void extractItemAudio(const QString& assetPath);
    // The embedded photo picker: made and shown when it is not there; pickType says what the
    // next picked file is for.
    void openPhotoPicker(ToolType pickType);
    void showPickerPanel(bool show);
    bool photoPickerShown();
    void showSelectionLimitAlert();
    // What the picker reports to (didSelectAsset, didDismiss).
    VXPhotosPickerViewDelegate& pickerDelegate();
    void importPickedAsset(const VXPHAsset& asset);
    void importPickedVideo(const VXPHAsset& asset);
    void pickedVideoExported(const QString& path, const QString& name,
                             const QString& error = QString());
    void importPickedPhoto(const VXPHAsset& asset);
    void fetchPickedPhoto(const VXPHAsset& asset);
    void cloudPhotoArrived(const QImage& image);
    // Scales the photo to 1080 on its long side, writes it as a PNG on a worker and uses it by
    // pickType; the HUD is dismissed when it is done.
    void applyImportedImage(const QImage& image);
    void addMediaLayer(const QString& fileName, ContentType kind);
    // The trim screen over the selected content; its choice comes back as trimChosen.
    void openTrim();
    void trimChosen(double start, double duration);

    // --- state ---
    const ProjectPtr& project() const { return project_; }
    bool isTemplate() const { return isTemplate_; }
    double seekTime() const { return seekTime_; }
    double refreshOffset() const { return refreshOffset_; }
    bool undoEnabled() const { return undoEnabled_; }
    bool redoEnabled() const { return redoEnabled_; }
    bool playShown() const { return !pauseShown_; }
    bool pauseShown() const { return pauseShown_; }
    ToolType pickType() const { return pickType_; }
    bool isAddPicker() const { return isAddPicker_; }
    QString importType() const { return importType_; }
    Leaving leaving() const { return leaving_; }
    bool exporting() const { return exportJob_ != nullptr; }
    bool hasPlayer() const { return player_ != nullptr; }
    // A preview build is under way.
    bool building() const { return building_; }

    // --- panel hosting (EditControllerPanels.cpp) ---
    // Replaces the open panel with the requested one (none closes it); the panel area animates
    // to the request's height, 0 when closing.
    void showPanel(const PanelRequest& request);
    void showPanel(const QString& panel, double height);
    // The tools' rule: closes the request's panel when it is the one open, else shows it; true
    // when it shows. tool is the title of the tool bar's item that asked.
    bool togglePanel(const PanelRequest& request, const QString& tool = {});
    // The panel area's close control: the text panel closes as its own close button does, any
    // other panel as its tool's second tap does, and the embedded photo picker as it dismisses.
    void closePanelArea();
    // The panel open now (empty for none) and the panel area's height.
    const QString& shownPanel() const { return shownPanel_; }
    double panelHeight() const { return panelHeight_; }
    // The tool bar's item whose panel is open: it shows selected while its panel shows, and no
    // item does once the panel closes or one opened by another road replaces it.
    const QString& panelTool() const { return panelTool_; }

    // --- tool bar and tool dispatch (EditControllerTools.cpp) ---
    // Shows the tool bar for a kind: its titles for the canvas selection, the top bar's state,
    // the text panel for a text and, for most kinds, closes the open panel.
    void showTool(ToolType kind);
    // Selects the layer on the timeline and the canvas and shows its tools; none deselects.
    void selectLayer(const BaseInfoPtr& layer);
    // A tap on the tool bar's item of that title; unknown titles do nothing.
    void didSelectTool(const QString& title) override;
    // Runs action for the title instead of the built-in row, for tools whose screens other parts
    // build ("Music", "Trim", "Template", the phone layout's "Sticker"); an empty action removes
    // it.
    void setToolAction(const QString& title, std::function<void()> action);
    void setToolCatalogue(std::shared_ptr<ToolCatalogue> catalogue);
    // False for "Text" while the text-animation catalogue has no template.
    bool isToolEnabled(const QString& title);
    const QStringList& toolTitles() const { return toolTitles_; }
    ToolType toolKind() const { return toolKind_; }
    // The top bar shows Done instead of back and export while a tool bar other than none shows.
    bool doneShown() const { return doneShown_; }

    // --- handlers of the simple panels, the text panel's close, the template browser and the
    // layer list (EditControllerHandlers.cpp) ---
    void opacityChanged(float value) override;
    void stickerScaleChanged(float value) override;
    void fontSizeChanged(double value) override;
    // The slider panels' releases: each records the slider's change as one undo step.
    void opacityEnded() override;
    void volumeEnded() override;
    void sizeEnded() override;
    void blurChanged(float value) override;
    void stickerColorChosen(const QString& hex) override;
    void stickerGradientChosen(const GradientItem& item) override;
    void volumeChanged(float value) override;
    void ratioChosen(int index) override;
    // The template at (category, index) of the template catalogue replaces the backgrounds and
    // overlays.
    void applyTemplate(int category, int index);
    void closeTextPanel();
    void deleteLayer(const BaseInfoPtr& layer) override;
    void jumpToLayer(const BaseInfoPtr& layer) override;
    void layerMoved(int from, int to) override;

  signals:
    // The tool bar's titles or kind changed.
    void toolsChanged();
    // The open panel, or the tool it belongs to, changed.
    void panelChanged();
    // The undo, redo, play and pause buttons should follow the state.
    void buttonsChanged();
    // The user has left the editor (after saving or the template question).
    void finished();
    // The end of a close that requestClose could not grant at once: true when the editor has
    // left (saved or discarded), false when it stays open (dismissed, waiting for the export, a
    // failed save). Comes before finished().
    void closeSettled(bool mayClose);

  private:
    void seekAfterRebuild();
    // Moves the editor's time and the preview, not the playhead; false when already there.
    bool moveTime(double seconds);
    void seekPlayer(double seconds);
    void showTimeOnTimeline();
    void followPlayback();
    void updateHistoryButtons();
    // Before an action changes the project: records what changed since the last step.
    void recordPendingStep();
    // After a restore: the snapshot restored takes the form the project now has.
    void keepRestoredForm();
    // Starts a build of the preview on the build runner, or, while one is under way, asks for
    // another once it has ended.
    void startBuild();
    void buildFinished(const PreviewItem& item);
    void showBuilt(const PreviewItem& item);
    void setPauseShown(bool shown);
    // The tool bar for a selected layer's kind (or the picker for an empty slot).
    void showToolsFor(const BaseInfoPtr& layer);
    // The selected photo or video layer's titles again, after its content changed kind.
    void refreshMediaTools();
    // Clears the canvas and timeline selections, in the controller and on screen.
    void dropSelections();
    EditorParts& parts() const;
    // Text panels: changes the selected text under the project's lock (nothing without one),
    // then relays the selection out and redraws the text; commit records a snapshot.
    bool changeText(const std::function<void(TextInfo&)>& change, bool commit);
    void redrawText();

    void cleanHistory();
    // Whether the project is as it was when the editor opened it (see backAction).
    bool isUnchanged() const;
    void settleClose(bool mayClose);
    void askAboutRunningExport();
    void saveProject(bool isNew);
    // The save of a window's close: the list now, the thumbnail after the window has gone.
    void saveForClose(bool isNew);
    void writeThumbnailImage(const QImage& image);
    // The project's thumbnail is named name from now on, in every snapshot too.
    void giveThumbnailName(const QString& name);
    // Once the list is written, the new thumbnail takes the place of the stored one; a failed
    // write leaves the stored thumbnail and its name as they were.
    void settleThumbnail(bool written);
    void finishSave(bool isNew);
    void finishSaved(bool isNew, bool written, const QString& error);
    // After a failed save: the project as it was before this visit (a new one, not at all).
    void leaveWithoutSaving(bool isNew);
    void finishLeaving();

    void exportFinished(const ExportResult& result, const QString& moviePath);

    ProjectPtr project_;
    bool isTemplate_ = false;
    EditorServices services_;

    std::shared_ptr<PreviewPlayer> player_;
    bool building_ = false;    // a build runs
    bool buildAgain_ = false;  // the project changed since that build started
    double seekTime_ = 0;
    double refreshOffset_ = 0.0001;
    bool undoEnabled_ = false;
    bool redoEnabled_ = false;
    bool pauseShown_ = false;
    ToolType pickType_ = ToolType::none;
    BaseInfoPtr selectedLayer_;
    BaseInfoPtr timelineLayer_;
    ContentInfoPtr timelineContent_;
    bool isAddPicker_ = true;
    QString importType_;
    bool textRedrawPending_ = false;  // a text redraw is scheduled

    Leaving leaving_ = Leaving::editing;
    bool closing_ = false;             // the window's close waits for this leaving
    bool exportQuestionOpen_ = false;  // asking whether to wait for the export
    bool closeAfterExport_ = false;    // the window closes once the export has ended
    QSet<QString> sessionFiles_;  // documents files the project named at some point of this visit
    bool listWritten_ = false;    // an edit of this visit was handed to the list (saveProjectList)

    // tool bar and dispatch
    void addMaskTool();
    void textTool();
    void deleteTool();
    ToolCatalogue& toolCatalogue();
    MusicInfoPtr timelineMusic() const;
    ToolType toolKind_ = ToolType::none;
    QStringList toolTitles_;
    bool doneShown_ = false;
    QHash<QString, std::function<void()>> toolActions_;
    std::shared_ptr<ToolCatalogue> toolCatalogue_;
    std::shared_ptr<Throttle> sliderRebuild_;

    // panel hosting
    QString shownPanel_;
    QString panelTool_;
    double panelHeight_ = 0;
    // media panels: the writes of the animation speed slider
    std::shared_ptr<Throttle> speedSave_;
    // The imports' services and the picker's delegate (EditControllerImports.cpp).
    ImportState& importState();
    bool usePickedFile(ContentType kind, const QString& name);
    void useAsBackground(ContentType kind, const QString& name);
    void importFailed(const QString& title, const QString& message);
    std::shared_ptr<ImportState> imports_;

    std::shared_ptr<ExportJob> exportJob_;
    std::shared_ptr<ExportJob> thumbJob_;  // the scratch movie of a save, while it renders
    // A save's thumbnail, until its list is written: the file that is to replace the project's
    // stored one, or the name the project was given when it had no thumbnail (previousThumb_
    // then being the name it had).
    QString waitingThumb_;
    QString givenThumb_, previousThumb_;
    ProjectPtr laterThumbScratch_;  // a close's thumbnail, handed on once the list is written
    int progressTimer_ = 0;
    QMetaObject::Connection progressObserver_;
};

}  // namespace lumvik
