#pragma once
// The editor's builds and exports through the composition builder. The preview build runs on the
// GUI thread; an export builds and writes on a worker of the program's job pool and reports back
// on the GUI thread.

#include "lumvik/editor/EditorPorts.h"

namespace lumvik {

class CompositionPreviewBuilder : public PreviewBuilder {
  public:
    PreviewItem build(const ProjectPtr& project, double longSide) override;
};

class CompositionMovieExporter : public MovieExporter {
  public:
    std::shared_ptr<ExportJob> start(const ExportRequest& request,
                                     std::function<void(const ExportResult&)> done) override;
};

}  // namespace lumvik
