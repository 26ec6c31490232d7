#pragma once
// What the editor's logic reaches outside itself, as small interfaces: the preview player and the
// build that feeds it, the exporter, the progress HUD, the scheduler of deferred steps, the
// screens it opens (navigator), the saved-project list, and the parts of the screen that come
// with their own widgets (tool bar, timeline, canvas, panels). Real ones live beside the widgets;
// tests give fakes. Every call is made on the GUI thread, and every callback comes back on it;
// only a PreviewBuilder is called on the thread its BuildRunner gives it.

#include <QImage>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "lumvik/editor/ToolType.h"
#include "lumvik/model/Project.h"
#include "lumvik/panels/base/PanelRequest.h"
#include "platform/media/AudioMix.h"
#include "platform/media/MutableComposition.h"
#include "platform/media/VideoComposition.h"

namespace lumvik {

// What one build of the project hands to the player; opaque to the editor's logic.
struct PreviewItem {
    std::shared_ptr<platform::media::MutableComposition> composition;
    std::shared_ptr<platform::media::MutableVideoComposition> videoComposition;
    std::shared_ptr<platform::media::MutableAudioMix> audioMix;  // the preview plays the mix too
};

// Steps a build runs under the project's lock in the same hold as its writes into the layers:
// before them and after them, so that no edit comes between the two (either may be empty).
struct BuildSteps {
    std::function<void()> before;
    std::function<void()> after;
};

// Builds the project into a preview item at a long side, on the calling thread: the editor calls
// it on a BuildRunner's thread, never on the GUI thread.
class PreviewBuilder {
  public:
    virtual ~PreviewBuilder() = default;
    virtual PreviewItem build(const ProjectPtr& project, double longSide,
                              const BuildSteps& steps) = 0;
};

// Where the editor's preview builds run.
class BuildRunner {
  public:
    virtual ~BuildRunner() = default;
    // Runs build where it may wait as long as it takes (off the GUI thread, on a thread whose
    // waits starve nothing), then finished with its result on the GUI thread.
    virtual void run(std::function<PreviewItem()> build,
                     std::function<void(const PreviewItem&)> finished) = 0;
};

// The looping preview player shown in the editor.
class PreviewPlayer {
  public:
    virtual ~PreviewPlayer() = default;
    virtual void replaceItem(const PreviewItem& item) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Rate not 0 and no error.
    virtual bool isPlaying() const = 0;
    virtual double currentTime() const = 0;
    // Exact seek (zero tolerance); done(finished) when the frame at seconds is shown or the seek
    // was overtaken by another.
    virtual void seek(double seconds, std::function<void(bool finished)> done) = 0;
    virtual void setVolume(float volume) = 0;
    // tick every interval seconds of playback (at most as often as the player can).
    virtual void setPeriodicObserver(double interval, std::function<void()> tick) = 0;
    virtual void removePeriodicObserver() = 0;
    // Detaches the player from its view: it shows nothing more and stops.
    virtual void detach() = 0;
};

// Makes the player of the first build and sets it on the preview.
using PlayerFactory = std::function<std::shared_ptr<PreviewPlayer>(const PreviewItem& first)>;

// A running export: polled for its progress.
class ExportJob {
  public:
    virtual ~ExportJob() = default;
    virtual float progress() const = 0;
    // Stops the export: done still comes, and unless the movie was complete already it is not
    // ok and the movie's path is left as it was.
    virtual void cancel() = 0;
};

struct ExportRequest {
    ProjectPtr project;
    double longSide = 0;
    QString outPath;       // replaced only once the new movie is complete
    double thumbSide = 0;  // > 0: also grab a frame within thumbSide x thumbSide from its end
};

struct ExportResult {
    bool ok = false;
    QString error;     // one line, when !ok
    QImage thumbnail;  // when asked for and ok
};

// Builds and exports a project to a QuickTime movie on a worker; done comes on the GUI thread.
class MovieExporter {
  public:
    virtual ~MovieExporter() = default;
    virtual std::shared_ptr<ExportJob> start(const ExportRequest& request,
                                             std::function<void(const ExportResult&)> done) = 0;
};

// Thumbnails made after their editor has gone, so that a window's close waits for no movie.
class LaterThumbnails {
  public:
    virtual ~LaterThumbnails() = default;
    // Makes the thumbnail of scratch (a project cut as its thumbnail shows it) into the documents
    // file name, replacing that file once made; a later make or drop for name supersedes it.
    virtual void make(const ProjectPtr& scratch, const QString& name) = 0;
    // The editor makes name's thumbnail itself: none made here replaces that file from now on.
    virtual void drop(const QString& name) = 0;
};

// The progress HUD over the main window.
class ProgressHud {
  public:
    virtual ~ProgressHud() = default;
    // Configures the HUD (ring, offset, colour) with message and shows it.
    virtual void show(const QString& message) = 0;
    virtual void setPercent(int64_t percent) = 0;
    virtual void dismiss() = 0;
};

// Deferred steps on the GUI thread.
class Scheduler {
  public:
    virtual ~Scheduler() = default;
    // Runs step after the current event (a queued call).
    virtual void post(std::function<void()> step) = 0;
    virtual void postAfter(double seconds, std::function<void()> step) = 0;
    // Runs step every interval seconds until stopRepeating(id).
    virtual int startRepeating(double interval, std::function<void()> step) = 0;
    virtual void stopRepeating(int id) = 0;
};

// The screens and messages the editor opens.
class EditorNavigator {
  public:
    enum class Answer { no, yes, dismissed };
    enum class ExportAnswer { wait, cancel };
    virtual ~EditorNavigator() = default;
    // "Do you want to save?" with "No" and "Yes"; closed without either, dismissed.
    virtual void askToSave(std::function<void(Answer)> answer) = 0;
    // Closing while an export runs: wait for it (also when the question is closed) or cancel it.
    virtual void askAboutRunningExport(std::function<void(ExportAnswer)> answer) = 0;
    // Takes that question away unanswered (the export ended meanwhile); its answer never comes.
    virtual void closeExportQuestion() {}
    virtual void showAlert(const QString& message) = 0;
    // A save that failed: message says why and what leaving without saving loses. leave is told
    // true to leave without saving (quit, when closing: the window's close waits for the
    // answer), false to go on editing (also when the box is closed without an answer).
    virtual void askAfterFailedSave(const QString& message, bool closing,
                                    std::function<void(bool leave)> answer) = 0;
    // The export quality sheet; chosen gets the long side of the button touched.
    virtual void showQualitySheet(std::function<void(double longSide)> chosen) = 0;
    // The share screen over the movie; closed when the user has closed it.
    virtual void showShare(const QString& moviePath, std::function<void()> closed) = 0;
    // Back to the previous screen.
    virtual void leave() = 0;
};

// The saved-project list.
class ProjectStore {
  public:
    virtual ~ProjectStore() = default;
    virtual void append(const ProjectPtr& project) = 0;
    virtual void remove(const ProjectPtr& project) = 0;
    using Saved = std::function<void(bool written, const QString& error)>;
    // Writes the whole list, project (changed in place by the editor) as it is now, without
    // holding the GUI thread for the write. saved (if any) is then told, on the GUI thread, that
    // the list is written, or why not.
    virtual void save(const ProjectPtr& project, Saved saved) = 0;
    // The user asked to save project, which is saved once its thumbnail is made: should the
    // program have to end before then, the list is written with project as it is now (appended
    // when it is not listed yet). The next save supersedes it.
    virtual void holdSave(const ProjectPtr& project) = 0;
    // The documents files that the saved projects other than project name.
    virtual QSet<QString> filesNamedByOthers(const ProjectPtr& project) const = 0;
};

// The parts of the screen that come with their own widgets; every call does nothing by default.
class EditorParts {
  public:
    virtual ~EditorParts() = default;
    virtual void attachProject(const ProjectPtr& project) {}
    virtual void showTool(ToolType tool) {}
    virtual void reloadTimeline() {}
    virtual void timelineSelect(const BaseInfoPtr& layer, const ContentInfoPtr& content) {}
    virtual void timelineDropSelection() {}
    virtual void timelineScrollTo(double offsetX) {}
    virtual void canvasSelect(const BaseInfoPtr& layer) {}
    virtual void canvasDeselect() {}
    // Lays the canvas selection frame out from the selected layer's transform.
    virtual void layoutSelection() {}
    // The canvas selects a newly added text and shows its in-place text and the text panel.
    virtual void canvasBeginTextEditing(const BaseInfoPtr& layer) {}
    // The background panel in add mode, height points high.
    virtual void showBackgroundPanel(bool isAdd, double height) {}
    virtual void openPhotoPicker(ToolType pickType) {}
    // Lays the requested panel into the panel area (none closes the open one).
    virtual void showPanel(const PanelRequest& request) {}
    // The favourite fonts changed (a font was imported): the font list shows them again.
    virtual void reloadFonts() {}
};

}  // namespace lumvik
