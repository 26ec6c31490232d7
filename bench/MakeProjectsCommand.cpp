/*
 * Checks two counts, generates that many projects in memory and writes them out as one property
 * list, then prints what was written.
 */
#include "bench/MakeProjectsCommand.h"

#include <QFileInfo>

#include "bench/Command.h"
#include "bench/ProjectGenerator.h"
#include "lumvik/storedform/PropertyList.h"

namespace lumvik::bench {
namespace {

// Leaves *count untouched when the text is not a whole number from 0 to max.
bool readCount(const QString& text, qsizetype max, qsizetype* count) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 0 || value > max) return false;
    *count = qsizetype(value);
    return true;
}

}  // namespace

int runMakeProjects(const QStringList& arguments) {
    const QString& out = arguments.at(0);
    qsizetype count = 0, layers = 0;
    // The product is tested last, when both counts are known to be in range: it is at most 100000
    // x 1000 = 100000000, which cannot overflow. 500 projects of 300 layers make 150000 and are
    // refused, though each count passes alone.
    if (!readCount(arguments.at(1), kMaxGeneratedProjects, &count) ||
        !readCount(arguments.at(2), kMaxGeneratedLayers, &layers) ||
        count * layers > kMaxGeneratedLayersInAll) {
        printError(
            QStringLiteral("lumvik-bench make-projects: N must be a whole number from 0 to %1, "
                           "LAYERS from 0 to %2, and N x LAYERS at most %3")
                .arg(kMaxGeneratedProjects)
                .arg(kMaxGeneratedLayers)
                .arg(kMaxGeneratedLayersInAll));
        return kExitUsage;
    }
    QString error;
    if (!writePropertyListAtomically(out, makeProjectForms(count, layers), &error)) {
        printError(QStringLiteral("lumvik-bench make-projects: ") + error);
        return kExitFailed;
    }
    printFigure(QStringLiteral("projects"), QString::number(count));
    printFigure(QStringLiteral("layers"), QString::number(count * layers));
    printFigure(QStringLiteral("bytes"), QString::number(QFileInfo(out).size()));
    return kExitOk;
}

}  // namespace lumvik::bench
