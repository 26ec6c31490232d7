/*
 * Times one load and one save of a project list through a single manager, under one clock. A
 * failure of either step ends the run with the text in *error and no figures; the command passes
 * both on to the shared reporter.
 */
#include "bench/RoundtripCommand.h"

#include <QElapsedTimer>

#include "bench/Command.h"
#include "lumvik/store/ProjectManager.h"

namespace lumvik::bench {

std::optional<RoundtripFigures> roundtripProjects(const QString& inPath, const QString& outPath,
                                                  QString* error) {
    QElapsedTimer timer;
    timer.start();

    ProjectManager manager;
    const ProjectListReading reading = manager.loadFrom(inPath);
    if (reading.outcome != ProjectListReading::Outcome::read) {
        *error = reading.error;
        return std::nullopt;
    }
    if (!manager.saveTo(outPath, error)) return std::nullopt;

    RoundtripFigures figures;
    figures.projects = reading.loaded;
    figures.skipped = reading.skipped;
    figures.seconds = double(timer.nsecsElapsed()) / 1e9;
    return figures;
}

int runRoundtrip(const QStringList& arguments) {
    QString error;
    // Both paths are taken by index, so the caller must pass at least two arguments.
    const auto figures = roundtripProjects(arguments.at(0), arguments.at(1), &error);
    return reportProjectList(QStringLiteral("roundtrip"), figures, error);
}

}  // namespace lumvik::bench
