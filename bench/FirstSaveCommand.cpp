#include "bench/FirstSaveCommand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <chrono>

#include "bench/Command.h"
#include "lumvik/store/ProjectManager.h"

namespace lumvik::bench {

int runFirstSave(const QStringList& arguments) {
    const auto fail = [](const QString& error) {
        printError(QStringLiteral("lumvik-bench first-save: ") + error);
        return kExitFailed;
    };
    // The manager reads and writes the documents folder's list.
    qputenv("LUMVIK_DOCUMENTS", QFile::encodeName(QDir(arguments.at(0)).absolutePath()));
    ProjectManager manager;
    QElapsedTimer timer;
    timer.start();
    const ProjectListReading reading = manager.loadFrom(ProjectManager::storePath());
    if (reading.outcome != ProjectListReading::Outcome::read) return fail(reading.error);
    const double loadSeconds = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    manager.saveLater(nullptr);
    manager.finishSaving(std::chrono::milliseconds::max());
    const double saveSeconds = double(timer.nsecsElapsed()) / 1e9;
    // Its outcome is told through an event loop this command does not run: reading back shows it.
    ProjectManager reread;
    if (reread.loadFrom(ProjectManager::storePath()).loaded != reading.loaded)
        return fail(QStringLiteral("the list saved does not read back whole"));
    printFigure(QStringLiteral("projects"), QString::number(reading.loaded));
    printFigure(QStringLiteral("load seconds"), QString::number(loadSeconds, 'f', 3));
    printFigure(QStringLiteral("save seconds"), QString::number(saveSeconds, 'f', 3));
    printFigure(QStringLiteral("encoded"), QString::number(manager.encodedByLastSave()));
    return kExitOk;
}

}  // namespace lumvik::bench
