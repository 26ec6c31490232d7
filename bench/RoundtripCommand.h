#pragma once
// `lumvik-bench roundtrip IN OUT`: the cost of loading and saving the stored project list. Reads
// IN (a property list, XML or binary, whose top level is an array of project dictionaries) through
// ProjectManager, which builds every project, and writes them back to OUT as XML through it.

#include <QString>
#include <QStringList>
#include <optional>

namespace lumvik::bench {

struct RoundtripFigures {
    qsizetype projects = 0;  // dictionaries built into projects
    qsizetype skipped = 0;   // top-level elements that were not dictionaries
    double seconds = 0;      // wall time of read, build and write
};

// Runs the round trip. nullopt with a one-line *error when IN is missing, broken or not an array
// at the top, or when OUT cannot be written; OUT is written atomically, so it is then left as it
// was (or absent).
std::optional<RoundtripFigures> roundtripProjects(const QString& inPath, const QString& outPath,
                                                  QString* error);

// The command: prints "projects: N", "skipped: K" (only when K > 0) and "seconds: S". Exit 0, or
// 1 with one line on standard error.
int runRoundtrip(const QStringList& arguments);

}  // namespace lumvik::bench
