/*
 * Opens a photo picker on a library folder, times how long its first screen takes to fill, then
 * scrolls it at a fixed speed and prints how well each frame kept up. The application function
 * sets up Qt and hands the remaining arguments to the run, which starts its clock before the
 * library is opened so that opening counts too. Everything happens on one thread: thumbnails only
 * reach the cells while the loops here process events. Scrolling begins only once every visible
 * photo cell has its image, and a run that never gets there ends as failed.
 */
#include "bench/PickerCommand.h"

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <vector>

#include "bench/Command.h"
#include "bench/PhotosCommand.h"
#include "lumvik/picker/widgets/PickerGridView.h"
#include "lumvik/picker/widgets/VXPhotosPickerView.h"

namespace lumvik::bench {
namespace {

using namespace platform::photos;

// Takes the values by copy, so sorting leaves the caller's frame order alone. The rank is rounded
// to the nearest index: 300 values at 0.95 give 284.05 + 0.5, cut to index 284, and at 1 the last
// one. No values give 0.
double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5))];
}

QString ms(double value) {
    return QString::number(value, 'f', 2);
}

// Visible cells, and how many of them have their thumbnail.
std::pair<int, int> visibleCells(VXPhotosPickerView& picker) {
    int shown = 0, total = 0;
    for (int row : picker.collectionView().visibleRows()) {
        const auto cell = picker.controller().cell(picker.controller().pathForRow(row));
        // The camera cell is left out of both counts, so it cannot keep the first screen from
        // counting as full.
        if (cell.isCamera) continue;
        ++total;
        if (!cell.image.isNull()) ++shown;
    }
    return {shown, total};
}

int run(const QStringList& given) {
    QStringList arguments = given;
    const bool freshThumbnails = arguments.removeAll(QStringLiteral("--fresh-thumbnails")) > 0;
    double seconds = 5, speed = 3000;
    for (const auto& [flag, value] : {std::pair{QStringLiteral("--seconds"), &seconds},
                                      std::pair{QStringLiteral("--speed"), &speed}}) {
        // Only the first occurrence is taken. A repeated flag stays in the list and fails the
        // single-argument check below, as an unknown flag does.
        const qsizetype at = arguments.indexOf(flag);
        if (at < 0) continue;
        bool ok = false;
        *value = at + 1 < arguments.size() ? arguments[at + 1].toDouble(&ok) : 0;
        if (!ok || *value <= 0) return kExitUsage;
        arguments.remove(at, 2);
    }
    if (arguments.size() != 1) return kExitUsage;
    const QString folder = QDir(arguments[0]).absolutePath();
    if (!QDir(folder + QStringLiteral("/Pictures")).exists()) {
        printError(QStringLiteral("lumvik-bench picker-open: no Pictures folder in ") + folder);
        return kExitFailed;
    }
    const LibraryRoots roots = rootsOf(folder);
    if (freshThumbnails)
        QDir(roots.cacheFolder + QStringLiteral("/thumbnails")).removeRecursively();
    // Looked up before the library is constructed, so it tells the state the run began with.
    // Emptying the thumbnails subfolder leaves the cache folder itself in place.
    printFigure(QStringLiteral("index"), QDir(roots.cacheFolder).exists()
                                             ? QStringLiteral("present")
                                             : QStringLiteral("absent"));

    QElapsedTimer clock;
    clock.start();
    // Declared before the picker, which reaches it through a plain pointer in the services: locals
    // are destroyed in reverse order, so the picker goes first.
    PhotoLibrary library(roots);
    PickerServices services;
    services.library = &library;
    VXPhotosPickerView picker(VXPhotosPickerView::editorConfiguration(), nullptr, services);
    picker.resize(420, 720);
    picker.startLoading();
    picker.show();
    PickerGridView& grid = picker.collectionView();
    double albumsMs = -1;
    // Besides answering, this notes the first moment the grid has rows, so it must be polled from
    // the start. An empty grid has 0 of 0 cells shown and does not count as full.
    const auto firstScreen = [&] {
        if (albumsMs < 0 && grid.model()->rowCount() > 0) albumsMs = clock.nsecsElapsed() / 1e6;
        const auto [shown, total] = visibleCells(picker);
        return total > 0 && shown == total;
    };
    while (!firstScreen() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    grid.viewport()->repaint();  // the screen as the user sees it
    const double firstMs = clock.nsecsElapsed() / 1e6;
    // Asked again because the loop above also ends after 120 seconds without a full screen.
    if (!firstScreen()) {
        printError(QStringLiteral("lumvik-bench picker-open: the first screen never filled"));
        return kExitFailed;
    }
    printFigure(QStringLiteral("assets"), QString::number(grid.model()->rowCount()));
    printFigure(QStringLiteral("albums-ms"), ms(albumsMs));
    printFigure(QStringLiteral("first-screen-ms"), ms(firstMs));
    printFigure(QStringLiteral("visible-cells"), QString::number(visibleCells(picker).second));

    // Scrolling: one frame each 1/60 s; between frames the event loop delivers thumbnails.
    constexpr double kFrameMs = 1000.0 / 60;
    const int frames = int(seconds * 60);
    // At 3000 points a second this is 50 points a frame.
    const double step = speed / 60;
    std::vector<double> work;
    long long painted = 0, withThumbnail = 0;
    QElapsedTimer wall;
    wall.start();
    // Kept as a fraction so that small steps add up: at 100 points a second the bar goes to 1, 3,
    // 5 rather than 1, 2, 3.
    double position = 0;
    for (int i = 0; i < frames; ++i) {
        // Frame i may not start before i times 16.67 ms. After a slow frame the wait is skipped
        // until the schedule is caught up.
        while (wall.nsecsElapsed() / 1e6 < i * kFrameMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QElapsedTimer frame;
        frame.start();
        position += step;
        if (position > grid.verticalScrollBar()->maximum()) position = 0;
        grid.verticalScrollBar()->setValue(int(position));
        // Deliveries handled here count as frame work, unlike those handled in the wait above.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        grid.viewport()->repaint();
        work.push_back(frame.nsecsElapsed() / 1e6);
        const auto [shown, total] = visibleCells(picker);
        // Cells are summed over frames, so one visible for ten frames counts ten times.
        painted += total;
        withThumbnail += shown;
    }
    const double wallMs = wall.nsecsElapsed() / 1e6;
    printFigure(QStringLiteral("scroll-fps"), QString::number(frames * 1000.0 / wallMs, 'f', 1));
    printFigure(QStringLiteral("frame-ms-p50"), ms(percentile(work, 0.5)));
    printFigure(QStringLiteral("frame-ms-p95"), ms(percentile(work, 0.95)));
    printFigure(QStringLiteral("frame-ms-max"), ms(percentile(work, 1)));
    printFigure(QStringLiteral("late-frames"),
                QString::number(std::count_if(work.begin(), work.end(),
                                              [&](double w) { return w > kFrameMs; })));
    printFigure(QStringLiteral("cells-with-thumbnail-percent"),
                QString::number(painted ? 100.0 * withThumbnail / painted : 0, 'f', 1));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this in kilobytes.
    printFigure(QStringLiteral("peak-memory-mb"),
                QString::number(usage.ru_maxrss / 1024.0, 'f', 1));
    return kExitOk;
}

}  // namespace

int runPickerApplication(int argc, char** argv) {
    // Must be set before the application object is constructed, which reads it. A platform already
    // chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = run(app.arguments().mid(2));
    if (status == kExitUsage)
        printError(
            QStringLiteral("usage: lumvik-bench picker-open FOLDER [--seconds S] "
                           "[--speed PX] [--fresh-thumbnails]"));
    return status;
}

}  // namespace lumvik::bench
