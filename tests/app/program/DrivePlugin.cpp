// A Qt generic plugin that drives the unchanged program: loaded while the application object is
// made (QT_QPA_GENERIC_PLUGINS=lumvikdrive, QT_PLUGIN_PATH naming the folder above "generic"),
// it plans the tour and walks it once the program's event loop runs.
//
// Its own settings: LUMVIK_DRIVE_ROUNDS (rounds, 2), LUMVIK_DRIVE_PROJECTS (saved projects at
// start, 1), LUMVIK_DRIVE_BROKEN (the grid index of the one whose background file is missing, 0)
// LUMVIK_DRIVE_SHOTS (a folder for screenshots, none), LUMVIK_DRIVE_SLOWER (a factor on every
// step's time limit, 1), LUMVIK_DRIVE_TRACE (name what each click lands on) and
// LUMVIK_DRIVE_ROUND_WINDOW (ROUND:WxH, one round walked with the main window at that size) and
// LUMVIK_DRIVE_END ("signal" or "display": how the program is ended after the rounds; by the
// window's close when unset). LUMVIK_DRIVE_ACTIVITY names one activity for bench/closes.py and
// bench/export-start.py (Closes.h) to walk instead of the tour.

#include <QGenericPlugin>
#include <QRegularExpression>
#include <QTimer>

#include "Closes.h"
#include "Driver.h"
#include "Tour.h"

namespace drive {

namespace {

int setting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

}  // namespace

class DrivePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "drive.json")
  public:
    QObject* create(const QString& key, const QString&) override {
        if (key.compare(QLatin1String("lumvikdrive"), Qt::CaseInsensitive) != 0) return nullptr;
        // Owned by the application, which deletes its generic plugins' objects last.
        auto* driver = new Driver;
        TourOptions options;
        options.rounds = setting("LUMVIK_DRIVE_ROUNDS", options.rounds);
        options.projectsAtStart = setting("LUMVIK_DRIVE_PROJECTS", options.projectsAtStart);
        options.brokenProject = setting("LUMVIK_DRIVE_BROKEN", options.brokenProject);
        const QStringList window = qEnvironmentVariable("LUMVIK_DRIVE_ROUND_WINDOW")
                                       .split(QRegularExpression(QStringLiteral("[:x]")));
        if (window.size() == 3) {
            options.windowRound = window[0].toInt();
            options.roundWindow = QSize(window[1].toInt(), window[2].toInt());
        }
        options.ending = qEnvironmentVariable("LUMVIK_DRIVE_END");
        const QString activity = qEnvironmentVariable("LUMVIK_DRIVE_ACTIVITY");
        if (isCloseActivity(activity))
            planCloseActivity(*driver, activity, options.libraryMovie);
        else
            planTour(*driver, options);
        // The program makes its window after the application; the loop runs after both.
        QTimer::singleShot(0, driver, &Driver::start);
        return driver;
    }
};

}  // namespace drive

#include "DrivePlugin.moc"
