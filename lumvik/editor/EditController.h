#pragma once
// The editor's logic, without any display: the project being edited, the editor's time and the
// preview's redraw rules, undo and redo through the project's history, leaving with a save or the
// template question, and export with its progress. It reaches the player, the exporter, the HUD,
// the scheduler, the screens it opens and the project list through EditorServices, so every rule
// can be driven by fakes. The widgets (EditorWidget) only forward touches and show its state.
//
// Threads: GUI thread only; every deferred step runs through the scheduler, every callback of a
// service comes back on the GUI thread.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "lumvik/editor/EditorPorts.h"
#include "lumvik/model/Project.h"

namespace lumvik {

struct EditorServices {
    std::shared_ptr<PreviewBuilder> builder;
    PlayerFactory makePlayer;
    std::shared_ptr<MovieExporter> exporter;
    std::shared_ptr<ProgressHud> hud;
    std::shared_ptr<Scheduler> scheduler;
    std::shared_ptr<EditorNavigator> navigator;
    std::shared_ptr<ProjectStore> store;
    std::shared_ptr<EditorParts> parts;  // optional
};

class EditController : public QObject {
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
    void rebuildPlayer();
    void releasePlayer();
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
    // selection dropped (a tap on an empty place), and typing into a newly added text.
    void canvasShowTool(ToolType tool);
    void canvasDropTimelineSelection();
    void beginTextEditing(const BaseInfoPtr& layer);

    // --- edit loop and undo ---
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
    // The main window's close: starts leaving as the back button does; true once it has left.
    bool requestClose();

    // --- export ---
    void saveAction();
    void exportVideo(double longSide);
    void postExportProgress();
    void statusUpdate(const QVariantMap& userInfo);
    void showProgressHud(const QString& message);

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

  signals:
    // The undo, redo, play and pause buttons should follow the state.
    void buttonsChanged();
    // The user has left the editor (after saving or the template question).
    void finished();

  private:
    void seekAfterRebuild();
    void seekPlayer(double seconds);
    void followPlayback();
    void updateHistoryButtons();
    void setPauseShown(bool shown);
    // Clears the canvas and timeline selections, in the controller and on screen.
    void dropSelections();
    EditorParts& parts() const;

    void cleanHistory();
    void saveProject(bool isNew);
    void writeThumbnailImage(const QImage& image);
    void finishSave(bool isNew);
    void finishLeaving();

    void exportFinished(const ExportResult& result, const QString& moviePath);

    ProjectPtr project_;
    bool isTemplate_ = false;
    EditorServices services_;

    std::shared_ptr<PreviewPlayer> player_;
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

    Leaving leaving_ = Leaving::editing;
    QSet<QString> sessionFiles_;  // documents files the project named at some point of this visit

    std::shared_ptr<ExportJob> exportJob_;
    int progressTimer_ = 0;
    QMetaObject::Connection progressObserver_;
};

}  // namespace lumvik
