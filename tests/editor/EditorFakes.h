/*
 * Stands in for the services an EditController calls, recording each request so that a test can
 * inspect it and choose the outcome. FakeEditor wires the fakes into one EditorServices and keeps
 * a shared handle on each, so controller and test work on the same objects. Control comes back
 * through stored callbacks: scheduler steps, held builds, export ends, navigator answers and
 * delayed save answers wait in public fields until the test runs them. Nothing here starts a
 * thread, so callbacks run on the caller's stack, often before the call that triggered them
 * returns.
 */
#pragma once
// Fakes of everything the editor's logic reaches: the tests decide when deferred steps run,
// when exports finish and what the user answers.

#include <QImage>
#include <QStringList>
#include <deque>
#include <mutex>
#include <utility>
#include <map>
#include <vector>

#include "lumvik/editor/EditController.h"

namespace lumvik::testing {

// Posted steps run when the test says; timed ones on a virtual clock.
class FakeScheduler : public Scheduler {
  public:
    void post(std::function<void()> step) override { posted.push_back(std::move(step)); }
    // Keyed by the absolute due time, not the delay: at now = 2, a delay of 0.5 is stored under
    // 2.5. Steps due at the same time keep the order they were posted in, as a multimap inserts
    // equal keys last.
    void postAfter(double seconds, std::function<void()> step) override {
        timed.insert({now + seconds, std::move(step)});
    }
    // The interval is ignored: the clock never runs these steps, only tick() does. Ids start at 1
    // and are not reused, so 0 can't name a running step.
    int startRepeating(double interval, std::function<void()> step) override {
        repeating[++lastId] = std::move(step);
        return lastId;
    }
    void stopRepeating(int id) override { repeating.erase(id); }

    // Runs posted steps, and the ones they post, until none is left.
    void runPosted() {
        while (!posted.empty()) {
            // Moved out and popped before it is called, since the step may post more and change
            // the queue. A step that always posts itself again would keep this loop going for
            // ever.
            auto step = std::move(posted.front());
            posted.pop_front();
            step();
        }
    }
    // Moves the clock on, running what falls due in order (and the posted steps after each).
    void advance(double seconds) {
        runPosted();
        const double end = now + seconds;
        // The small tolerance absorbs rounding. A step run at 0.2 that posts another after 0.1
        // gives a due time of 0.30000000000000004, which an advance(0.3) from 0 would otherwise
        // miss.
        while (!timed.empty() && timed.begin()->first <= end + 1e-12) {
            // Taken out of the map before it runs, so the step can add timed steps freely. Those
            // that fall due by end run in this same call: in advance(1) from 0, a step at 0.2 that
            // posts another after 0.3 has it run at 0.5.
            auto node = timed.extract(timed.begin());
            // The clock stands at the step's own due time while it runs, so delays it asks for
            // count from there and not from end.
            now = node.key();
            node.mapped()();
            runPosted();
        }
        now = end;
    }
    void tick() {
        // Iterates over a copy because a step may start or stop repeating steps. One stopped by an
        // earlier step still runs in this round, and one started during the round waits for the
        // next tick.
        auto copy = repeating;
        for (auto& [id, step] : copy) step();
    }

    double now = 0;
    std::deque<std::function<void()>> posted;
    std::multimap<double, std::function<void()>> timed;
    std::map<int, std::function<void()>> repeating;
    int lastId = 0;
};

class FakePlayer : public PreviewPlayer {
  public:
    void replaceItem(const PreviewItem&) override { ++replaced; }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    bool isPlaying() const override { return playing; }
    double currentTime() const override { return time; }
    // The seek completes at once: time is already the new position when done(true) is called, and
    // that happens before seek returns. Playing never moves time; only a seek or the test does.
    void seek(double seconds, std::function<void(bool)> done) override {
        seeks.push_back(seconds);
        time = seconds;
        if (done) done(true);
    }
    void setVolume(float v) override { volume = v; }
    // Only stored: the test calls observer itself to imitate a periodic tick, and must not do so
    // once the observer has been removed, as calling an empty function throws.
    void setPeriodicObserver(double interval, std::function<void()> tick) override {
        observerInterval = interval;
        observer = std::move(tick);
    }
    void removePeriodicObserver() override { observer = {}; }
    void detach() override { detached = true; }

    bool playing = false;
    double time = 0;
    std::vector<double> seeks;
    int replaced = 0;
    float volume = 0;
    double observerInterval = 0;
    std::function<void()> observer;
    bool detached = false;
};

class FakeBuilder : public PreviewBuilder {
  public:
    PreviewItem build(const ProjectPtr& project, double longSide,
                      const BuildSteps& steps) override {
        // Held until build returns, so fit and both step hooks run with the project locked. The
        // order is before, fit, after, which lets the after hook see what fit wrote.
        std::lock_guard lock(project->mutex());
        if (steps.before) steps.before();
        ++builds;
        sides.push_back(longSide);
        if (fit) fit(*project);
        if (steps.after) steps.after();
        return {};
    }
    // What the build writes into the layers, as the real one fits them to the canvas.
    std::function<void(Project&)> fit;
    int builds = 0;
    std::vector<double> sides;
};

// Runs each build at once, or, while held, when the test says.
class FakeBuildRunner : public BuildRunner {
  public:
    void run(std::function<PreviewItem()> build,
             std::function<void(const PreviewItem&)> finished) override {
        ++runs;
        // Not held, the build and its finished callback both run inside run(), so the caller must
        // be ready for the result before run() returns. Clearing held later doesn't run builds
        // already pending; they still need finishNext().
        if (!held) {
            finished(build());
            return;
        }
        pending.push_back({std::move(build), std::move(finished)});
    }
    // Runs and finishes the oldest held build.
    void finishNext() {
        // Needs at least one pending build. The pair is taken off the queue before it runs, so
        // finished may ask for another build, which then queues behind the rest.
        auto [build, finished] = std::move(pending.front());
        pending.pop_front();
        finished(build());
    }
    bool held = false;
    int runs = 0;
    std::deque<std::pair<std::function<PreviewItem()>, std::function<void(const PreviewItem&)>>>
        pending;
};

class FakeJob : public ExportJob {
  public:
    float progress() const override { return value; }
    // Only notes the request. The export stays open until the test calls finish() on the exporter,
    // which lets a test look at the time between cancelling and ending.
    void cancel() override { cancelled = true; }
    float value = 0;
    bool cancelled = false;
};

class FakeExporter : public MovieExporter {
  public:
    struct Started {
        ExportRequest request;
        std::shared_ptr<FakeJob> job;
        std::function<void(const ExportResult&)> done;
        bool ended = false;
    };
    std::shared_ptr<ExportJob> start(const ExportRequest& request,
                                     std::function<void(const ExportResult&)> done) override {
        started.push_back({request, std::make_shared<FakeJob>(), std::move(done)});
        return started.back().job;
    }
    // Ends the last export started.
    void finish(bool ok, const QString& error = {}) {
        ExportResult result;
        result.ok = ok;
        result.error = error;
        // A picture comes only with a success whose request asked for one. It is 8 by 8 whatever
        // thumbSide says, so tests can tell it by its size and colour.
        if (ok && started.back().request.thumbSide > 0) {
            result.thumbnail = QImage(8, 8, QImage::Format_ARGB32);
            result.thumbnail.fill(Qt::green);
        }
        // Set before the callback, so code run from done already sees this export as ended.
        started.back().ended = true;
        started.back().done(result);
    }
    std::vector<Started> started;
};

class FakeHud : public ProgressHud {
  public:
    void show(const QString& message) override {
        messages << message;
        visible = true;
    }
    void setPercent(int64_t percent) override { percents.push_back(percent); }
    void dismiss() override { visible = false; }
    QStringList messages;
    std::vector<int64_t> percents;
    bool visible = false;
};

class FakeNavigator : public EditorNavigator {
  public:
    // The question stays open until the test calls pendingAnswer. Asking again replaces the stored
    // callback, while the count shows that it was asked twice.
    void askToSave(std::function<void(Answer)> answer) override {
        ++questions;
        pendingAnswer = std::move(answer);
    }
    void askAboutRunningExport(std::function<void(ExportAnswer)> answer) override {
        ++exportQuestions;
        pendingExportAnswer = std::move(answer);
    }
    void closeExportQuestion() override { ++exportQuestionsClosed; }
    void showAlert(const QString& message) override { alerts << message; }
    void askAfterFailedSave(const QString& message, bool closing,
                            std::function<void(bool)> answer) override {
        // Shares the list with showAlert, so a count of alerts covers plain alerts and failed-save
        // questions alike.
        alerts << message;
        failedSaveWhileClosing = closing;
        pendingFailedSave = std::move(answer);
    }
    void showQualitySheet(std::function<void(double)> chosen) override {
        qualityChosen = std::move(chosen);
    }
    void showShare(const QString& moviePath, std::function<void()> closed) override {
        sharedMovies << moviePath;
        shareClosed = std::move(closed);
    }
    void leave() override { ++left; }

    int questions = 0;
    std::function<void(Answer)> pendingAnswer;
    int exportQuestions = 0;
    std::function<void(ExportAnswer)> pendingExportAnswer;
    int exportQuestionsClosed = 0;
    QStringList alerts;
    std::function<void(bool leave)> pendingFailedSave;  // the failed save's question, open
    bool failedSaveWhileClosing = false;
    std::function<void(double)> qualityChosen;
    QStringList sharedMovies;
    std::function<void()> shareClosed;
    int left = 0;
};

class FakeStore : public ProjectStore {
  public:
    void append(const ProjectPtr& project) override { projects.append(project); }
    void remove(const ProjectPtr& project) override { projects.removeOne(project); }
    // Answers at once unless answerLater, when the answers wait in pendingAnswers.
    void save(const ProjectPtr& project, Saved saved) override {
        ++saves;
        // Counts attempts, failed ones included, and doesn't add the project to projects; only
        // append does that.
        savedProjects.append(project);
        // The outcome is fixed when the save is asked for. With answerLater, changing saveSucceeds
        // afterwards doesn't alter an answer already waiting.
        const bool written = saveSucceeds;
        auto answer = [saved, written] {
            if (saved) saved(written, written ? QString() : QStringLiteral("the disk is full"));
        };
        if (answerLater)
            pendingAnswers.append(answer);
        else
            answer();
    }
    void holdSave(const ProjectPtr& project) override { held = project; }
    // The union of the files named by the listed projects except this one. If this project names
    // a.png and b.png and another names b.png and c.png, the result is b.png and c.png: a shared
    // file is still reported.
    QSet<QString> filesNamedByOthers(const ProjectPtr& project) const override {
        QSet<QString> names;
        for (const ProjectPtr& other : projects)
            if (other != project) names += other->namedFiles();
        return names;
    }
    QList<ProjectPtr> projects;
    int saves = 0;
    QList<ProjectPtr> savedProjects;
    ProjectPtr held;  // the last save asked for
    bool saveSucceeds = true;
    bool answerLater = false;
    QList<std::function<void()>> pendingAnswers;
};

// Keeps what a close leaves to be made after the window has gone.
class FakeLaterThumbnails : public LaterThumbnails {
  public:
    struct Asked {
        ProjectPtr scratch;
        QString name;
    };
    void make(const ProjectPtr& scratch, const QString& name) override {
        asked.append({scratch, name});
    }
    // Leaves asked as it is, so a test sees both the request and its withdrawal.
    void drop(const QString& name) override { dropped << name; }
    QList<Asked> asked;
    QStringList dropped;
};

// Records what the editor asks of the tool bar, timeline and canvas.
class RecordingParts : public EditorParts {
  public:
    void showTool(ToolType tool) override { tools.push_back(tool); }
    void reloadTimeline() override { ++timelineReloads; }
    void timelineSelect(const BaseInfoPtr& layer, const ContentInfoPtr&) override {
        timelineLayer = layer;
    }
    // Counts each call, even when nothing was selected, so a test can tell a repeated drop from a
    // single one.
    void timelineDropSelection() override {
        timelineLayer.reset();
        ++selectionDrops;
    }
    void timelineScrollTo(double offsetX) override { offsets.push_back(offsetX); }
    void canvasSelect(const BaseInfoPtr& layer) override { canvasLayer = layer; }
    void canvasDeselect() override { canvasLayer.reset(); }
    void showBackgroundPanel(bool isAdd, double height) override {
        panelAdd = isAdd;
        panelHeight = height;
    }
    void openPhotoPicker(ToolType pickType) override { pickers.push_back(pickType); }
    void showPanel(const PanelRequest& request) override { panels.push_back(request); }
    void reloadFonts() override { ++fontReloads; }

    std::vector<ToolType> tools;
    int timelineReloads = 0;
    int selectionDrops = 0;
    BaseInfoPtr timelineLayer, canvasLayer;
    std::vector<double> offsets;
    bool panelAdd = false;
    double panelHeight = 0;
    std::vector<ToolType> pickers;
    std::vector<PanelRequest> panels;
    int fontReloads = 0;
};

// An editor over fakes, with handles on each of them.
struct FakeEditor {
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::shared_ptr<FakeBuilder> builder = std::make_shared<FakeBuilder>();
    std::shared_ptr<FakeBuildRunner> runner = std::make_shared<FakeBuildRunner>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<FakeExporter> exporter = std::make_shared<FakeExporter>();
    std::shared_ptr<FakeHud> hud = std::make_shared<FakeHud>();
    std::shared_ptr<FakeNavigator> navigator = std::make_shared<FakeNavigator>();
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    std::shared_ptr<RecordingParts> parts = std::make_shared<RecordingParts>();
    std::shared_ptr<FakeLaterThumbnails> later = std::make_shared<FakeLaterThumbnails>();
    int playersMade = 0;
    // Declared last, so it is destroyed first, while the fakes' handles above are still held.
    std::unique_ptr<EditController> controller;

    // With list given, the editor saves into it instead of the fake store. With thumbnailsLater,
    // a window's close leaves the thumbnail to later, as the program's does.
    FakeEditor(ProjectPtr project, bool isTemplate, std::shared_ptr<ProjectStore> list = nullptr,
               bool thumbnailsLater = false) {
        EditorServices services;
        services.builder = builder;
        services.buildRunner = runner;
        // Hands out the same player each time, so its state and recorded seeks carry over, and
        // playersMade tells how often one was asked for. The lambda captures this, so the
        // FakeEditor must stay at its address while the controller lives.
        services.makePlayer = [this](const PreviewItem&) {
            ++playersMade;
            return player;
        };
        services.exporter = exporter;
        services.hud = hud;
        services.scheduler = scheduler;
        services.navigator = navigator;
        // When a list is given, the fake store sees none of the editor's saves, and its counters
        // stay at 0.
        services.store = list ? list : store;
        services.parts = parts;
        if (thumbnailsLater) services.laterThumbnails = later;
        controller = std::make_unique<EditController>(std::move(project), isTemplate, services);
    }
    // Loaded, built and sought as a fresh screen is.
    EditController& open() {
        // The clock then moves 0.1 s: posted steps run first, then timed ones due by then. A step
        // set 0.2 s ahead is still waiting when open() returns.
        controller->viewDidLoad();
        scheduler->advance(0.1);
        return *controller;
    }
};

}  // namespace lumvik::testing
