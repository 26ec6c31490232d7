#pragma once
// What every lumvik-bench command shares: its run function takes the arguments after the command
// name (already counted by main) and returns the process exit status. Figures go to standard
// output as plain "name: value" lines, one per figure; errors go to standard error as one line.

#include <QString>
#include <QStringList>
#include <optional>

namespace lumvik::bench {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the work could not be done (unreadable input, failed write)
constexpr int kExitUsage = 2;   // the command line is wrong

// Prints "name: value" on standard output.
void printFigure(const QString& name, const QString& value);
// Prints message on standard error as a single line (line breaks inside it become spaces).
void printError(const QString& message);

// The figures of a command that reads a project list ("projects", "skipped" when some elements
// were not projects, "seconds"), or its error; returns the exit status.
template <typename Figures>
int reportProjectList(const QString& command, const std::optional<Figures>& figures,
                      const QString& error) {
    if (!figures) {
        printError(QStringLiteral("lumvik-bench ") + command + QStringLiteral(": ") + error);
        return kExitFailed;
    }
    printFigure(QStringLiteral("projects"), QString::number(figures->projects));
    if (figures->skipped > 0)
        printFigure(QStringLiteral("skipped"), QString::number(figures->skipped));
    printFigure(QStringLiteral("seconds"), QString::number(figures->seconds, 'f', 3));
    return kExitOk;
}

}  // namespace lumvik::bench
