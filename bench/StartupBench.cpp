// lumvik-startup-bench: how long the program takes from its start to the home gallery on screen
// and to the first frame of a template preview drawn in it, with the saved projects of the
// documents folder of the moment (LUMVIK_DOCUMENTS); then how it does on the Projects tab. Runs
// the program's own start-up on the offscreen platform unless QT_QPA_PLATFORM says otherwise,
// then quits. Prints plain lines: projects, catalogue (seconds to read the saved projects and the
// catalogues), shown and first-frame (seconds from the start of main), projects-shown (seconds
// from the tab's choice to its first paint with its cells), scroll-stall (the longest the GUI
// thread was held, in seconds, while the grid is scrolled to its end half a screen every 16 ms),
// prepared (seconds from the start of main until the saved projects are encoded ahead for saving,
// or "not before the save"), save (seconds the GUI thread is held by saving the list, as after an
// edit), save-written (seconds until that list is on disk), peak-mb (the most memory the process
// held) and status.

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>

#include "app/Program.h"
#include "lumvik/shell/MainWindow.h"
#include "lumvik/shell/ProjectController.h"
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
    lumvik::MainWindow* window = program.window();
    std::unique_ptr<FirstPaint> gridShown;
    // The Projects tab: chosen, painted, then scrolled to its end while a 1 ms timer measures
    // how long the GUI thread is held between its ticks.
    QElapsedTimer tick;
    qint64 stall = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &app, [&] {
        stall = std::max(stall, tick.nsecsElapsed());
        tick.restart();
    });
    QTimer scroller;
    scroller.setInterval(16);
    // The saved projects encoded ahead for saving, at the lowest priority.
    QTimer preparing;
    preparing.setInterval(10);
    QObject::connect(&preparing, &QTimer::timeout, &app, [&] {
        if (!shared.project.waitForPreparedSaving(std::chrono::milliseconds(0))) return;
        preparing.stop();
        printFigure("prepared", seconds(clock.nsecsElapsed()));
    });
    preparing.start();
    const auto finish = [&] {
        scroller.stop();
        ticker.stop();
        printFigure("scroll-stall", seconds(stall));
        if (preparing.isActive()) {
            preparing.stop();
            printFigure("prepared", QStringLiteral("not before the save"));
        }
        // Saving after an edit of the last project, as the editor does.
        auto saving = std::make_shared<QElapsedTimer>();
        saving->start();
        const QList<lumvik::ProjectPtr>& projects = shared.project.projects;
        shared.project.saveLater(projects.isEmpty() ? nullptr : projects.last(),
                                 [&, saving](bool written, const QString& error) {
                                     printFigure("save-written", seconds(saving->nsecsElapsed()));
                                     rusage usage{};
                                     getrusage(RUSAGE_SELF, &usage);
                                     printFigure("peak-mb",
                                                 QString::number(usage.ru_maxrss / 1024));
                                     if (written)
                                         status = 0;
                                     else
                                         printFigure("status", QStringLiteral("failed: ") + error);
                                     app.quit();
                                 });
        printFigure("save", seconds(saving->nsecsElapsed()));
    };
    QObject::connect(&scroller, &QTimer::timeout, &app, [&] {
        auto* area = window->projectController()->findChild<QScrollArea*>();
        QScrollBar* bar = area->verticalScrollBar();
        if (bar->value() >= bar->maximum()) return finish();
        // Half a screen a step, as a flick of the wheel or the touchpad scrolls.
        bar->setValue(bar->value() + area->viewport()->height() / 2);
    });
    QObject::connect(
        window->templateController(), &lumvik::TemplateController::firstPreviewFrameShown, &app,
        [&] {
            printFigure("first-frame", seconds(clock.nsecsElapsed()));
            const qint64 chosen = clock.nsecsElapsed();
            gridShown = std::make_unique<FirstPaint>(window->projectController(), [&, chosen] {
                printFigure("projects-shown", seconds(clock.nsecsElapsed() - chosen));
                tick.start();
                ticker.start();
                scroller.start();
            });
            window->tabs()->setCurrentWidget(window->projectController());
        });
    QTimer::singleShot(120000, &app, [&] {
        printFigure("status", QStringLiteral("failed: not done within 120 s"));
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
