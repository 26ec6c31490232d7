/*
 * Turns a project, taken from a stored list or from a shipped template, into a movie file and
 * prints the figures of the run. A command parses its arguments first, then obtains the project,
 * exports it, and turns the outcome into an exit status. The export either builds the composition
 * here and blocks on a session, or goes through the editor's exporter while this thread turns an
 * event loop. Both routes clear stale temporaries beside the output and count frames from a
 * composition built here. Failures travel up as an empty result, with the reason in the caller's
 * error string.
 */
#include "bench/ExportCommand.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <future>

#include "LumvikLib/GpuRenderingDevice.h"
#include "bench/Command.h"
#include "bench/GuiLoop.h"
#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/editor/CompositionServices.h"
#include "lumvik/store/ProjectManager.h"
#include "lumvik/store/SharedManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/VideoFramePipeline.h"

namespace lumvik::bench {

using namespace platform::media;

namespace {

// An index from 0 below count; nullopt for anything else.
std::optional<qsizetype> indexBelow(const QString& text, qsizetype count) {
    bool ok = false;
    // ok is the only sign of a failed parse: toLongLong gives 0 for text such as "abc", which
    // would otherwise pass as the first index. With a count of 3, "2" gives 2, while "3" and "-1"
    // give nullopt. A count of 0 refuses every index.
    const qsizetype index = text.toLongLong(&ok);
    if (!ok || index < 0 || index >= count) return std::nullopt;
    return index;
}

// The frames an export writes: the output times up to where the last instruction ends, when
// that is before the composition's end.
int exportedFrames(const MutableComposition& composition, const VideoComposition& video) {
    Time end = Time::zero();
    // The latest end wins whatever the order of the list, and null instructions are skipped. With
    // no instructions the end stays zero and the range below is empty.
    for (const InstructionPtr& instruction : video.instructions)
        if (instruction) end = maxTime(end, instruction->timeRange().end());
    // Instructions may run past the composition: ends at 4 s and 6 s in a composition of 5 s give
    // 5 s.
    end = minTime(end, composition.duration());
    // The count is the size of the pipeline's own list of output times, so no frame rate or
    // rounding rule is repeated here.
    return int(
        VideoFramePipeline::outputTimes(composition, video, TimeRange::fromTo(Time::zero(), end))
            .size());
}

void printStatus(const std::optional<ExportFigures>& figures, const QString& error) {
    if (figures) {
        printFigure(QStringLiteral("frames"), QString::number(figures->frames));
        printFigure(QStringLiteral("seconds"), QString::number(figures->seconds, 'f', 3));
        printFigure(QStringLiteral("fps"), QString::number(figures->fps, 'f', 1));
        // startMs stands for all three GUI figures. exportThroughEditor sets them together, and
        // the two dereferences below rely on that: a startMs set alone would make them read empty
        // optionals.
        if (figures->startMs) {
            printFigure(QStringLiteral("start-ms"), QString::number(*figures->startMs, 'f', 1));
            printFigure(QStringLiteral("gui-stall-ms-max"),
                        QString::number(*figures->guiStallMs, 'f', 1));
            printFigure(QStringLiteral("gui-stall-cpu-ms-max"),
                        QString::number(*figures->guiStallCpuMs, 'f', 1));
        }
        printFigure(QStringLiteral("status"), QStringLiteral("completed"));
    } else {
        // Line breaks become spaces so that the status stays on one line of output. The copy is
        // needed because replace changes the string in place and error is const.
        printFigure(QStringLiteral("status"),
                    QStringLiteral("failed: ") + QString(error).replace(QLatin1Char('\n'), ' '));
    }
}

// The shared body of both export commands; source is the one step that differs. arguments is taken
// by value because parsing rewrites it.
int runOn(const QString& command, const QString& usage, QStringList arguments,
          ProjectPtr (*source)(const QString&, const QString&, QString*)) {
    QString error;
    // After a successful parse the list holds exactly three entries, so at(0) to at(2) below are
    // in range: two for the source and the last for the output path.
    const auto options = parseCompositionOptions(&arguments, 3, true, &error);
    if (!options) {
        printError(QStringLiteral("lumvik-bench %1: %2; usage: %3").arg(command, error, usage));
        return kExitUsage;
    }
    const ProjectPtr project = source(arguments.at(0), arguments.at(1), &error);
    // A null project skips the export and leaves the source's message in error, so printStatus
    // reports both kinds of failure the same way.
    const auto figures =
        project ? exportMovie(project, *options, arguments.at(2), &error) : std::nullopt;
    printStatus(figures, error);
    return figures ? kExitOk : kExitFailed;
}

}  // namespace

// Flags and positional arguments may be mixed in any order: with a count of 3, "list --long-side
// 720 0 out.mov" leaves "list", "0" and "out.mov". With allowSilent false, both --silent and
// --editor fall through to the unknown option branch.
std::optional<CompositionOptions> parseCompositionOptions(QStringList* arguments,
                                                          qsizetype positionalCount,
                                                          bool allowSilent, QString* error) {
    CompositionOptions options;
    QStringList positional;
    for (qsizetype i = 0; i < arguments->size(); ++i) {
        const QString& argument = arguments->at(i);
        if (argument == QLatin1String("--long-side")) {
            bool ok = false;
            // A flag at the very end has no value to read. ok then stays false and the range check
            // reports it, without reading past the list.
            options.longSide = i + 1 < arguments->size() ? arguments->at(i + 1).toInt(&ok) : 0;
            if (!ok || options.longSide < 16 || options.longSide > 8192) {
                *error = QStringLiteral("--long-side takes a number from 16 to 8192");
                return std::nullopt;
            }
            // Steps over the value, which would otherwise be collected as a positional argument.
            ++i;
        } else if (allowSilent && argument == QLatin1String("--silent")) {
            options.silent = true;
        } else if (allowSilent && argument == QLatin1String("--editor")) {
            options.throughEditor = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            *error = QStringLiteral("unknown option %1").arg(argument);
            return std::nullopt;
        } else {
            // Whatever does not start with two dashes lands here, so "-1" counts as an argument
            // and is refused later as an index.
            positional.append(argument);
        }
    }
    // Checked after the loop so that the conflict is found whichever of the two flags comes first.
    if (options.throughEditor && options.silent) {
        *error = QStringLiteral("--editor exports with the sound, as the editor does: not --silent");
        return std::nullopt;
    }
    if (positional.size() != positionalCount) {
        *error = QStringLiteral("%1 arguments expected").arg(positionalCount);
        return std::nullopt;
    }
    *arguments = positional;
    // The caller's list is replaced only on this path; after an error it still holds the flags as
    // given.
    return options;
}

ProjectPtr projectFromList(const QString& path, const QString& index, QString* error) {
    ProjectManager list;
    const ProjectListReading reading = list.loadFrom(path);
    // A missing list gets a message naming the path, and any other unsuccessful outcome passes on
    // the reader's own text.
    if (reading.outcome != ProjectListReading::Outcome::read) {
        *error = reading.outcome == ProjectListReading::Outcome::missing
                     ? QStringLiteral("no project list at \"%1\"").arg(path)
                     : reading.error;
        return nullptr;
    }
    const auto at = indexBelow(index, list.projects.size());
    if (!at) {
        *error = QStringLiteral("the list holds %1 projects; there is no project %2")
                     .arg(list.projects.size())
                     .arg(index);
        return nullptr;
    }
    return list.projects.at(*at);
}

ProjectPtr projectFromTemplate(const QString& category, const QString& index, QString* error) {
    // chosen points into this shared list, so the list must not change until the project has been
    // made.
    const QList<Category>& categories = SharedManager::shared().templates.categories;
    const Category* chosen = nullptr;
    // A number is tried before a title. With 5 categories "3" picks the fourth, even if another
    // one is titled "3", while "9" is out of range and is compared with the titles.
    if (const auto at = indexBelow(category, categories.size())) chosen = &categories.at(*at);
    // The first matching title wins, and a category already chosen by number is left alone.
    for (const Category& each : categories)
        if (!chosen && each.category == category) chosen = &each;
    if (!chosen) {
        *error = QStringLiteral("there are %1 template categories; none is \"%2\"")
                     .arg(categories.size())
                     .arg(category);
        return nullptr;
    }
    // The bound comes from dictArray but the project is taken from makeProjects, so this relies on
    // one project being made for each entry.
    const auto at = indexBelow(index, chosen->dictArray.size());
    if (!at) {
        *error = QStringLiteral("category \"%1\" has %2 templates; there is no template %3")
                     .arg(chosen->category)
                     .arg(chosen->dictArray.size())
                     .arg(index);
        return nullptr;
    }
    // As the gallery opens a template: a project of its own, created today.
    ProjectPtr project = chosen->makeProjects().at(*at);
    project->createTime = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    return project;
}

namespace {

// Exports as the editor does and measures how long this thread is held up. The request carries no
// silent setting, which is why parsing refuses --silent together with --editor.
std::optional<ExportFigures> exportThroughEditor(const ProjectPtr& project,
                                                 const CompositionOptions& options,
                                                 const QString& outPath, QString* error) {
    QElapsedTimer timer;
    timer.start();
    MovieWriter::removeStaleTemporaries(QFileInfo(outPath).absolutePath());
    ExportRequest request;
    request.project = project;
    request.longSide = options.longSide;
    request.outPath = outPath;
    // The callback fills this through a reference, so it has to outlive the job; the loop below
    // keeps the function from returning before it is set.
    std::optional<ExportResult> result;
    QElapsedTimer starting;
    starting.start();
    const double startCpu = threadCpuMs();
    const auto job =
        CompositionMovieExporter().start(request, [&](const ExportResult& done) { result = done; });
    // Read before the loop is turned: the start call runs outside the loop, whose own figures
    // cannot include it.
    const double startMs = starting.nsecsElapsed() / 1e6;
    const double startCpuMs = threadCpuMs() - startCpu;
    Loop loop(24 * 60 * 60 * 1000);
    // The wait is for a result of either kind, so a failed export ends it too, and the check for
    // ok comes afterwards.
    loop.until([&] { return result.has_value(); });
    if (!result->ok) {
        *error = result->error;
        return std::nullopt;
    }
    ExportFigures figures;
    figures.seconds = double(timer.nsecsElapsed()) / 1e9;
    figures.startMs = startMs;
    // The start call holds up the thread just as a loop turn does: a start of 12 ms and a longest
    // turn of 8 ms report 12. The two maxima are taken separately, so wall time and processor time
    // may come from different moments.
    figures.guiStallMs = std::max(startMs, loop.longestMs);
    figures.guiStallCpuMs = std::max(startCpuMs, loop.longestCpuMs);
    // Counted apart, outside the time: the editor's exporter keeps its composition to itself.
    CustomCompositionBuilder builder;
    // If this second build fails, the export still counts as completed, with frames and fps
    // reported as 0.
    if (builder.buildComposition(project, options.silent, options.longSide))
        figures.frames = exportedFrames(*builder.composition, *builder.videoComposition);
    figures.fps = figures.seconds > 0 ? figures.frames / figures.seconds : 0;
    return figures;
}

}  // namespace

std::optional<ExportFigures> exportMovie(const ProjectPtr& project,
                                         const CompositionOptions& options, const QString& outPath,
                                         QString* error) {
    if (options.throughEditor) return exportThroughEditor(project, options, outPath, error);
    QElapsedTimer timer;
    timer.start();
    CustomCompositionBuilder builder;
    // The clock is already running, so opening and building are part of the measured seconds.
    builder.setOpensFirstMoviesAhead(true);
    if (!builder.buildComposition(project, options.silent, options.longSide)) {
        *error = QStringLiteral("the project cannot be built: ") + builder.error();
        return std::nullopt;
    }
    // A build can succeed and still report something unusable. That ends the run here, before a
    // session exists or anything is written.
    if (!builder.unusableText().isEmpty()) {
        *error = builder.unusableText();
        return std::nullopt;
    }
    const AssetExportSessionPtr session = builder.makeExportSession();
    if (!session) {
        *error = QStringLiteral("no export session can be made");
        return std::nullopt;
    }
    // What an earlier run killed midway left beside the movie; the program clears only its
    // documents folder at start, the tool writes anywhere.
    MovieWriter::removeStaleTemporaries(QFileInfo(outPath).absolutePath());
    // A movie already there is replaced only by a complete one.
    session->outputURL = outPath;
    session->replacesExistingFile = true;
    // The callback holds a reference to this local, so the function must not return before it has
    // fired. It may fire only once, since a second set_value would throw.
    std::promise<void> done;
    session->exportAsynchronously([&done] { done.set_value(); });
    // Blocks without turning an event loop, so completion has to be signalled from another thread
    // or from within the start call itself. The status is read only after this.
    done.get_future().wait();
    if (session->status() != AssetExportSession::Status::completed) {
        *error = session->error();
        return std::nullopt;
    }
    ExportFigures figures;
    // Counted before the clock is read, so here the count is part of seconds, unlike on the editor
    // route. 300 frames in 4 s give 75 fps.
    figures.frames = exportedFrames(*builder.composition, *builder.videoComposition);
    figures.seconds = double(timer.nsecsElapsed()) / 1e9;
    figures.fps = figures.seconds > 0 ? figures.frames / figures.seconds : 0;
    return figures;
}

void finishGpuWork() {
    // The empty task serves as a barrier: with tasks run in order, the call returns once those
    // queued before it are done.
    GpuRenderingDevice::shared().commandQueue.runSync([] {});
}

platform::media::PlayerItemPtr editorPreviewItem(const ProjectPtr& project) {
    const PreviewItem item = CompositionPreviewBuilder().build(project, 2048);
    if (!item.composition || !item.videoComposition) return nullptr;
    platform::media::PlayerItemPtr playerItem =
        platform::media::PlayerItem::itemWithAsset(item.composition);
    playerItem->videoComposition = item.videoComposition;
    return playerItem;
}

int runExport(const QStringList& arguments) {
    return runOn(
        QStringLiteral("export"),
        QStringLiteral(
            "lumvik-bench export LIST INDEX OUT.mov [--long-side N] [--silent] [--editor]"),
        arguments, projectFromList);
}

int runExportTemplate(const QStringList& arguments) {
    return runOn(QStringLiteral("export-template"),
                 QStringLiteral("lumvik-bench export-template CATEGORY INDEX OUT.mov "
                                "[--long-side N] [--silent] [--editor]"),
                 arguments, projectFromTemplate);
}

int runExportPreviews(const QStringList& given) {
    const QString usage = QStringLiteral("lumvik-bench export-previews FOLDER [--long-side N]");
    QStringList arguments = given;
    QString error;
    // One positional argument, and allowSilent is false: --silent is refused as a flag because it
    // is switched on below in any case.
    auto options = parseCompositionOptions(&arguments, 1, false, &error);
    if (!options) {
        printError(QStringLiteral("lumvik-bench export-previews: %1; usage: %2").arg(error, usage));
        return kExitUsage;
    }
    options->silent = true;
    const QDir folder(arguments.at(0));
    if (!folder.exists()) {
        printError(
            QStringLiteral("lumvik-bench export-previews: no folder \"%1\"").arg(folder.path()));
        return kExitFailed;
    }
    int templates = 0, frames = 0, failures = 0;
    QElapsedTimer timer;
    timer.start();
    for (const Category& category : SharedManager::shared().templates.categories) {
        for (const ProjectPtr& project : category.makeProjects()) {
            const QString name = project->thumbVideo;
            // The name is joined to the folder to form the output path, so it has to be a plain
            // file name. An unusable one counts as a failure and the remaining templates still
            // run.
            if (!platform::isPlainName(name)) {
                printError(QStringLiteral("a template of \"%1\" has no usable preview name \"%2\"")
                               .arg(category.category, name));
                ++failures;
                continue;
            }
            // A failed export keeps the old preview: the new one replaces it only when complete.
            const QString target = folder.filePath(name);
            auto figures = exportMovie(project, *options, target, &error);
            // Only a newly written file gets mode 0644, readable by everyone; after a failure the
            // old preview keeps the permissions it had.
            if (figures)
                QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther);
            if (!figures) {
                printFigure(name, QStringLiteral("failed: ") + error);
                ++failures;
                continue;
            }
            ++templates;
            frames += figures->frames;
            printFigure(name, QStringLiteral("%1 frames, %2 s")
                                  .arg(figures->frames)
                                  .arg(figures->seconds, 0, 'f', 3));
        }
    }
    // templates and frames cover successful exports only, while seconds spans the whole run,
    // failed exports included.
    printFigure(QStringLiteral("templates"), QString::number(templates));
    printFigure(QStringLiteral("frames"), QString::number(frames));
    printFigure(QStringLiteral("seconds"),
                QString::number(double(timer.nsecsElapsed()) / 1e9, 'f', 3));
    return failures == 0 ? kExitOk : kExitFailed;
}

}  // namespace lumvik::bench
