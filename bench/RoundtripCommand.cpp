#include "bench/RoundtripCommand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QVariantList>
#include <vector>

#include "bench/Command.h"
#include "lumvik/model/Project.h"
#include "lumvik/model/PropertyList.h"

namespace lumvik::bench {

std::optional<RoundtripFigures> roundtripProjects(const QString& inPath, const QString& outPath,
                                                  QString* error) {
    QElapsedTimer timer;
    timer.start();

    QString reason;
    std::optional<QVariant> stored = readPropertyList(inPath, &reason);
    if (!stored) {
        *error = reason;
        return std::nullopt;
    }
    if (stored->typeId() != QMetaType::QVariantList) {
        *error = QStringLiteral("Cannot read project list %1: the top level is not an array")
                     .arg(QDir::toNativeSeparators(inPath));
        return std::nullopt;
    }

    RoundtripFigures figures;
    std::vector<ProjectPtr> projects;
    {
        const QVariantList elements = stored->toList();
        stored.reset();  // the list shares its elements; this keeps one copy alive, not two
        projects.reserve(size_t(elements.size()));
        for (const QVariant& element : elements) {
            if (element.typeId() != QMetaType::QVariantMap) {
                ++figures.skipped;
                continue;
            }
            projects.push_back(Project::initWithDictionary(element.toMap()));
        }
    }
    figures.projects = qsizetype(projects.size());

    QVariantList forms;
    forms.reserve(figures.projects);
    for (const ProjectPtr& project : projects) forms.append(project->toDictionary());
    if (!writePropertyListAtomically(outPath, forms, &reason)) {
        *error = reason;
        return std::nullopt;
    }
    figures.seconds = double(timer.nsecsElapsed()) / 1e9;
    return figures;
}

int runRoundtrip(const QStringList& arguments) {
    QString error;
    const auto figures = roundtripProjects(arguments.at(0), arguments.at(1), &error);
    if (!figures) {
        printError(QStringLiteral("lumvik-bench roundtrip: ") + error);
        return kExitFailed;
    }
    printFigure(QStringLiteral("projects"), QString::number(figures->projects));
    if (figures->skipped > 0)
        printFigure(QStringLiteral("skipped"), QString::number(figures->skipped));
    printFigure(QStringLiteral("seconds"), QString::number(figures->seconds, 'f', 3));
    return kExitOk;
}

}  // namespace lumvik::bench
