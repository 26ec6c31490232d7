// lumvik-startup-bench: how long the program takes from its start to the home gallery on screen
// and to the first frame of a template preview drawn in it, with the saved projects of the
// documents folder of the moment (LUMVIK_DOCUMENTS). Runs the program's own start-up on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise, then quits. Prints plain lines:
// projects, catalogue (seconds to read the saved projects and the catalogues), shown and
// first-frame (seconds from the start of main), and status.

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/Program.h"
#include "lumvik/shell/TemplateController.h"
#include "lumvik/store/SharedManager.h"

namespace {

void printFigure(const char* name, const QString& value) {
    std::printf("%s: %s\n", name, qPrintable(value));
    std::fflush(stdout);
}

QString seconds(qint64 nanoseconds) {
    return QString::number(double(nanoseconds) / 1e9, 'f', 3);
}

// Calls done once, at the first paint of the watched widget.
class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget* watched, std::function<void()> done) : done_(std::move(done)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && done_) {
            done_();
            done_ = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> done_;
};

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsFolder;  // the pad layout, no keys: the program's defaults
    QSettings settings(settingsFolder.filePath("lumvik.ini"), QSettings::IniFormat);

    const qint64 beforeStore = clock.nsecsElapsed();
    lumvik::SharedManager& shared = lumvik::SharedManager::shared();
    const qint64 store = clock.nsecsElapsed() - beforeStore;
    lumvik::Program program(settings);
    int status = 1;
    QObject::connect(program.window()->templateController(),
                     &lumvik::TemplateController::firstPreviewFrameShown, &app, [&] {
                         printFigure("first-frame", seconds(clock.nsecsElapsed()));
                         status = 0;
                         app.quit();
                     });
    QTimer::singleShot(20000, &app, [&] {
        printFigure("status", QStringLiteral("failed: no preview frame within 20 s"));
        app.exit(1);
    });
    printFigure("projects", QString::number(shared.project.projects.size()));
    printFigure("catalogue", seconds(store));
    // Shown: the gallery is painted for the first time.
    FirstPaint shown(program.window()->templateController(),
                     [&] { printFigure("shown", seconds(clock.nsecsElapsed())); });
    program.start();
    app.exec();
    if (status == 0) printFigure("status", QStringLiteral("completed"));
    return status;
}
