#pragma once
// What every lumvik-bench command shares: its run function takes the arguments after the command
// name (already counted by main) and returns the process exit status. Figures go to standard
// output as plain "name: value" lines, one per figure; errors go to standard error as one line.

#include <QString>
#include <QStringList>

namespace lumvik::bench {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the work could not be done (unreadable input, failed write)
constexpr int kExitUsage = 2;   // the command line is wrong

// Prints "name: value" on standard output.
void printFigure(const QString& name, const QString& value);
// Prints message on standard error as a single line (line breaks inside it become spaces).
void printError(const QString& message);

}  // namespace lumvik::bench
