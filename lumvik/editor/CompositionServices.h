#pragma once
// The editor's builds and exports through the composition builder. A preview build runs on a
// thread of a pool of the preview's own (PooledBuildRunner); an export builds and writes on a
// worker of the program's job pool and reports back on the GUI thread.

#include <mutex>

#include "lumvik/editor/EditorPorts.h"
#include "platform/media/AssetExportSession.h"

namespace lumvik {

class CompositionPreviewBuilder : public PreviewBuilder {
  public:
    PreviewItem build(const ProjectPtr& project, double longSide,
                      const BuildSteps& steps = {}) override;
};

// Runs the preview's builds on a pool of their own. A build waits for the project's lock and for
// the rasters of its texts, which it draws on threads it starts itself: waits that must never
// hold a thread that other work, queued on the same pool, needs to end them.
class PooledBuildRunner : public BuildRunner {
  public:
    void run(std::function<PreviewItem()> build,
             std::function<void(const PreviewItem&)> finished) override;
};

class CompositionMovieExporter : public MovieExporter {
  public:
    std::shared_ptr<ExportJob> start(const ExportRequest& request,
                                     std::function<void(const ExportResult&)> done) override;
};

// An export that runs on the thread that calls exportOnThisThread; cancel() from any thread.
class ExportSessionJob : public ExportJob {
  public:
    float progress() const override;
    void cancel() override;
    bool cancelled() const;
    // Keeps the session for progress and cancel; false when the job was cancelled before it,
    // and the session with it.
    bool setSession(platform::media::AssetExportSessionPtr session);

  private:
    mutable std::mutex mutex_;
    platform::media::AssetExportSessionPtr session_;
    bool cancelled_ = false;
};

// Builds and exports request on the calling thread, as CompositionMovieExporter does on a worker.
// Movies asked for with a thumbnail are made one at a time: each is grabbed from the movie at the
// request's path, which another such export must not replace meanwhile.
ExportResult exportOnThisThread(const ExportRequest& request, ExportSessionJob& job);

}  // namespace lumvik
