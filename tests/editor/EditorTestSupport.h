#pragma once
// Small projects for the editor's tests, made with the model API in the fixture's documents
// folder.

#include "ModelFixture.h"
#include "lumvik/model/Project.h"

namespace lumvik::testing {

// Backgrounds of the given lengths, each one photo content named by the documents file names
// (written as files when given), with a history of one snapshot.
inline ProjectPtr projectWithBackgrounds(const QList<double>& durations,
                                         const QStringList& files = {}) {
    ProjectPtr project = Project::init();
    for (qsizetype i = 0; i < durations.size(); ++i) {
        auto background = MediaInfo::initWithDictionary({});
        background->mediaType = MediaType::bg;
        background->duration = durations[i];
        if (i < files.size()) background->setContent(ContentType::photo, files[i]);
        project->bgArray.append(background);
    }
    project->layoutTimes();
    project->resetHistory();
    return project;
}

inline MediaInfoPtr overlay(const QString& file, double atTime, double duration) {
    auto layer = MediaInfo::initWithDictionary({});
    layer->mediaType = MediaType::overlay;
    layer->atTime = atTime;
    layer->duration = duration;
    layer->selContentInfo = layer->setContent(ContentType::photo, file);
    return layer;
}

}  // namespace lumvik::testing
