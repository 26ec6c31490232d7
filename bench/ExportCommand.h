#pragma once
// `lumvik-bench export LIST INDEX OUT.mov [--long-side N] [--silent]` and
// `lumvik-bench export-template CATEGORY INDEX OUT.mov [--long-side N] [--silent]`: the whole road
// from a project to a movie, as the editor's export takes it: build the composition at the long
// side (1080 unless given), draw every frame with the custom compositor, encode H.264/AAC into a
// QuickTime movie. An existing OUT is replaced. Prints "frames: N", "seconds: S", "fps: F" and
// "status: completed", or "status: failed: REASON" with exit status 1.
//
// A stored list's media are looked up as the model looks them up: the documents folder
// ($LUMVIK_DOCUMENTS), then the resources ($LUMVIK_RESOURCES). A template is copied as the
// gallery copies it: a fresh project from its dictionary, created today.

#include <QString>
#include <QStringList>
#include <optional>

#include "lumvik/model/Project.h"
#include "platform/media/PlayerItem.h"

namespace lumvik::bench {

// The flags that may follow a composition command's arguments.
struct CompositionOptions {
    int longSide = 1080;
    bool silent = false;
    // Exported as from the editor's window: through its exporter, as a job of the program's job
    // pool, while this thread turns the event loop.
    bool throughEditor = false;
};

// Splits arguments into the positional ones (count of them) and the flags; nullopt with
// *error for anything else.
std::optional<CompositionOptions> parseCompositionOptions(QStringList* arguments,
                                                          qsizetype positionalCount,
                                                          bool allowSilent, QString* error);

// Project index of the stored list at path; null with *error when the list cannot be read or
// has no such project.
ProjectPtr projectFromList(const QString& path, const QString& index, QString* error);
// A fresh copy of template index of a shipped category (its number from 0, or its title).
ProjectPtr projectFromTemplate(const QString& category, const QString& index, QString* error);

struct ExportFigures {
    int frames = 0;
    double seconds = 0;  // wall time of the build and the export
    double fps = 0;
    // Through the editor's exporter only: the GUI thread's start call, and its longest turn and
    // that turn's processor time from the start to the end.
    std::optional<double> startMs, guiStallMs, guiStallCpuMs;
};

// Builds and exports; nullopt with *error when the build or the export fails (no file is left).
std::optional<ExportFigures> exportMovie(const ProjectPtr& project,
                                         const CompositionOptions& options, const QString& outPath,
                                         QString* error);

// Waits for the GPU's queued work: nothing may still run on the render thread while the process
// ends and the GL driver is torn down.
void finishGpuWork();

// The editor's preview of project (built at long side 2048, as the editor builds it) as an item
// for the looping player; null when the project cannot be built.
platform::media::PlayerItemPtr editorPreviewItem(const ProjectPtr& project);

int runExport(const QStringList& arguments);
int runExportTemplate(const QStringList& arguments);
// `lumvik-bench export-previews FOLDER [--long-side N]`: every shipped template exported silent
// into FOLDER under its preview name ("thumbVideo"), replacing what is there; the build's content
// step uses it for the template previews. Prints one "NAME: N frames, S s" line per template,
// then "templates", "frames" and "seconds"; exit status 1 when any export fails.
int runExportPreviews(const QStringList& arguments);

}  // namespace lumvik::bench
