#pragma once
// `lumvik-bench load IN`: the cost of reading the saved projects at start-up. Reads IN (a stored
// project list, XML or binary) through ProjectManager, building every project, and writes nothing.

#include <QString>
#include <QStringList>
#include <optional>

namespace lumvik::bench {

struct LoadFigures {
    qsizetype projects = 0;  // dictionaries built into projects
    qsizetype skipped = 0;   // top-level elements that were not dictionaries
    double seconds = 0;      // wall time of reading and building
};

// Loads IN. nullopt with a one-line *error when IN is missing, broken or not an array at the top.
std::optional<LoadFigures> loadProjects(const QString& inPath, QString* error);

// The command: prints "projects: N", "skipped: K" (only when K > 0) and "seconds: S". Exit 0, or
// 1 with one line on standard error.
int runLoad(const QStringList& arguments);

}  // namespace lumvik::bench
