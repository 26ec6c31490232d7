/*
 * Times the stages of loading a project list and saving it again through one ProjectManager, then
 * reads the result back through a second one. The stages must run in this order, since the save
 * works on the projects that the load brought in. A single timer is restarted between stages, so
 * each figure covers its own stage.
 */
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
    // The option counts only as the second argument, after the folder.
    const bool atOnce = arguments.size() == 2 && arguments.at(1) == QLatin1String("--at-once");
    if (arguments.size() != 1 && !atOnce) {
        printError(QStringLiteral("usage: lumvik-bench first-save FOLDER [--at-once]"));
        return kExitUsage;
    }
    // The manager reads and writes the documents folder's list.
    qputenv("LUMVIK_DOCUMENTS", QFile::encodeName(QDir(arguments.at(0)).absolutePath()));
    // Made after LUMVIK_DOCUMENTS is set, so that it cannot look at the folder the variable named
    // before.
    ProjectManager manager;
    QElapsedTimer timer;
    const auto seconds = [&timer] { return QString::number(timer.nsecsElapsed() / 1e9, 'f', 3); };
    timer.start();
    manager.load();
    const qsizetype loaded = manager.projects.size();
    if (loaded == 0) return fail(QStringLiteral("no saved projects could be read"));
    printFigure(QStringLiteral("projects"), QString::number(loaded));
    printFigure(QStringLiteral("load seconds"), seconds());
    if (!atOnce) {
        timer.restart();
        manager.waitForPreparedSaving(std::chrono::milliseconds::max());
        printFigure(QStringLiteral("prepared seconds"), seconds());
    }
    timer.restart();
    manager.saveLater(nullptr);
    // Part of the measured time: saveLater() only starts the save, and this waits for it without a
    // limit.
    manager.finishSaving(std::chrono::milliseconds::max());
    printFigure(QStringLiteral("save seconds"), seconds());
    printFigure(QStringLiteral("encoded"), QString::number(manager.encodedByLastSave()));
    // Its outcome is told through an event loop this command does not run: reading back shows it.
    ProjectManager reread;
    // Compares the number of projects read back with the number loaded at the start.
    if (reread.loadFrom(ProjectManager::storePath()).loaded != loaded)
        return fail(QStringLiteral("the list saved does not read back whole"));
    return kExitOk;
}

}  // namespace lumvik::bench
