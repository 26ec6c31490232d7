/*
 * Times one load of a stored project list and hands the figures, or the error, to the shared
 * reporting.
 */
#include "bench/LoadCommand.h"

#include <QElapsedTimer>

#include "bench/Command.h"
#include "lumvik/store/ProjectManager.h"

namespace lumvik::bench {

std::optional<LoadFigures> loadProjects(const QString& inPath, QString* error) {
    QElapsedTimer timer;
    // Started before the manager exists, so its construction is part of the time.
    timer.start();
    LoadFigures figures;
    {
        ProjectManager manager;
        const ProjectListReading reading = manager.loadFrom(inPath);
        if (reading.outcome != ProjectListReading::Outcome::read) {
            *error = reading.error;
            return std::nullopt;
        }
        figures.projects = reading.loaded;
        figures.skipped = reading.skipped;
        // Start-up ends with the projects in memory; freeing them is not counted.
        figures.seconds = double(timer.nsecsElapsed()) / 1e9;
    }
    return figures;
}

int runLoad(const QStringList& arguments) {
    QString error;
    // On a failed load figures is empty and error takes the reader's message; both are passed on.
    const auto figures = loadProjects(arguments.at(0), &error);
    return reportProjectList(QStringLiteral("load"), figures, error);
}

}  // namespace lumvik::bench
