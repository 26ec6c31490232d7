#pragma once
// The editor's builds and exports through the composition builder. A preview build runs on a
// thread of a pool of the preview's own (PooledBuildRunner); an export builds and writes on a
// worker of the program's job pool and reports back on the GUI thread.

#include "lumvik/editor/EditorPorts.h"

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

}  // namespace lumvik
