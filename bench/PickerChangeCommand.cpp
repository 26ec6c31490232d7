/*
 * Measures how soon changes made on disk appear in a live picker grid, and how long the GUI thread
 * was kept busy meanwhile. Each step changes a file or link in a photos-make library, then turns
 * the event loop until the grid's model shows the result or the time is up. A wait that runs out
 * is counted as missed and fails the run. The given folder itself is worked on: a full run removes
 * its copies and links, but leaves the newest picture rewritten.
 */
#include "bench/PickerChangeCommand.h"

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <functional>

#include "bench/Command.h"
#include "bench/GuiLoop.h"
#include "bench/PhotosCommand.h"
#include "lumvik/picker/widgets/PickerGridView.h"
#include "lumvik/picker/widgets/VXPhotosPickerView.h"

namespace lumvik::bench {
namespace {

using namespace platform::photos;

// The cells the grid model shows, by asset path, with the pixel size each shows.
QHash<QString, QSize> shownAssets(VXPhotosPickerView& picker, int rows) {
    QHash<QString, QSize> shown;
    const int count = picker.collectionView().model()->rowCount();
    // rows caps the work, since this search is repeated at each turn of a waiting loop; cells
    // without an asset are skipped.
    for (int row = 0; row < std::min(count, rows); ++row) {
        const auto cell = picker.controller().cell(picker.controller().pathForRow(row));
        if (cell.asset) shown.insert(cell.asset->localIdentifier, cell.asset->pixelSize());
    }
    return shown;
}

QString ms(double value) {
    return value < 0 ? QStringLiteral("never") : QString::number(value, 'f', 1);
}

int run(const QStringList& given) {
    QStringList arguments = given;
    int rounds = 3, burst = 20;
    for (const auto& [flag, value] : {std::pair{QStringLiteral("--rounds"), &rounds},
                                      std::pair{QStringLiteral("--burst"), &burst}}) {
        const qsizetype at = arguments.indexOf(flag);
        if (at < 0) continue;
        bool ok = false;
        *value = at + 1 < arguments.size() ? arguments[at + 1].toInt(&ok) : 0;
        // Zero is accepted: the loops over rounds or burst then run no times.
        if (!ok || *value < 0) return kExitUsage;
        arguments.remove(at, 2);
    }
    if (arguments.size() != 1) return kExitUsage;
    const QString folder = QDir(arguments[0]).absolutePath();
    const QDir album(folder + QStringLiteral("/Pictures/Album 001"));
    const QString newest = album.filePath(QStringLiteral("IMG_00000.jpg"));
    // The first picture of a JPEG library is the source of every copy; a library made only with
    // --heic has no such file and is turned away here.
    if (!QFile::exists(newest)) {
        printError(QStringLiteral("lumvik-bench picker-change: no photos-make library in ") +
                   folder);
        return kExitFailed;
    }
    // A folder of photos taken earlier, outside the library, to be linked into it.
    const QString outside = folder + QStringLiteral("/Elsewhere/Trip");
    const QString link = folder + QStringLiteral("/Pictures/Linked");
    // The library's root is resolved but the link's own name is kept, since this path is looked up
    // in the grid, not the target under Elsewhere.
    const QString linked = QFileInfo(folder + QStringLiteral("/Pictures")).canonicalFilePath() +
                           QStringLiteral("/Linked/LINKED.jpg");
    // Clears what an interrupted run may have left; QFile::copy and QFile::link do not overwrite
    // an existing name.
    QFile::remove(link);
    QDir().mkpath(outside);
    QFile::remove(outside + QStringLiteral("/LINKED.jpg"));
    QFile::copy(newest, outside + QStringLiteral("/LINKED.jpg"));
    {
        QFile copied(outside + QStringLiteral("/LINKED.jpg"));
        if (copied.open(QIODevice::ReadWrite))
            copied.setFileTime(QFileInfo(newest).lastModified(), QFileDevice::FileModificationTime);
    }
    const LibraryRoots roots = rootsOf(folder);
    PhotoLibrary library(roots);
    PickerServices services;
    services.library = &library;
    VXPhotosPickerView picker(VXPhotosPickerView::editorConfiguration(), nullptr, services);
    picker.resize(420, 720);
    picker.startLoading();
    picker.show();
    Loop loop;
    // Two minutes for the grid to fill, in place of the loop's own 10 seconds.
    if (loop.until([&] { return picker.collectionView().model()->rowCount() > 0; }, 120000) < 0) {
        printError(QStringLiteral("lumvik-bench picker-change: the grid never filled"));
        return kExitFailed;
    }
    loop.idle(1500);  // thumbnails and the first scan's watching settle
    // Start-up stalls are left out: the maxima count from here, when the changes begin.
    loop.longestMs = loop.longestCpuMs = 0;

    const QString canonicalAlbum = QFileInfo(album.path()).canonicalFilePath();
    const auto showsPath = [&](const QString& path, std::optional<QSize> size = {}) {
        // With the defaults 20 + 3 + 8 = 31 rows are searched, which leaves room for the burst and
        // round copies when these sort first.
        const auto shown = shownAssets(picker, burst + rounds + 8);
        const auto found = shown.constFind(path);
        // Without a size the path alone is enough. A rewrite keeps its path, so only the new pixel
        // size tells that it has arrived.
        return found != shown.cend() && (!size || *found == *size);
    };
    const auto shows = [&](const QString& name, std::optional<QSize> size = {}) {
        return showsPath(canonicalAlbum + QLatin1Char('/') + name, size);
    };
    double copyMs = 0, rewriteMs = 0, deleteMs = 0, linkMs = 0, unlinkMs = 0;
    int missed = 0;
    // Keeps the slowest round; a wait that ran out is -1, which counts as missed and leaves
    // slowest as it was.
    const auto note = [&](double& slowest, double taken) {
        if (taken < 0) ++missed;
        slowest = std::max(slowest, taken);
    };
    for (int round = 0; round < rounds; ++round) {
        const QString copy = QStringLiteral("COPY_%1.jpg").arg(round);
        QFile::remove(album.filePath(copy));
        QFile::copy(newest, album.filePath(copy));
        note(copyMs, loop.until([&] { return shows(copy); }));

        // Each round another size, so that each rewrite is a change.
        QImage picture(320 + 16 * round, 200, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(40 * round, 200, 200));
        picture.save(newest, "JPEG", 85);
        // Round 0 waits for 320 x 200 and round 1 for 336 x 200, so the size left by an earlier
        // round cannot satisfy it.
        note(rewriteMs, loop.until([&] { return shows("IMG_00000.jpg", picture.size()); }));

        QFile::remove(album.filePath(copy));
        note(deleteMs, loop.until([&] { return !shows(copy); }));
    }
    // The folder elsewhere, linked into the library and unlinked: its photo comes and goes.
    for (int round = 0; round < rounds; ++round) {
        QFile::link(outside, link);
        note(linkMs, loop.until([&] { return showsPath(linked); }));
        // Removes the link alone; the folder it points to stays for the next round.
        QFile::remove(link);
        note(unlinkMs, loop.until([&] { return !showsPath(linked); }));
    }
    QDir(folder + QStringLiteral("/Elsewhere")).removeRecursively();
    for (int i = 0; i < burst; ++i) {
        const QString copy = QStringLiteral("BURST_%1.jpg").arg(i);
        QFile::remove(album.filePath(copy));
        QFile::copy(newest, album.filePath(copy));
        // The event loop runs on between copies, so the grid may update in the middle of the
        // burst; 20 copies take at least 5 seconds.
        loop.idle(250);
    }
    const double burstMs = loop.until([&] {
        for (int i = 0; i < burst; ++i)
            if (!shows(QStringLiteral("BURST_%1.jpg").arg(i))) return false;
        return true;
    });
    if (burstMs < 0) ++missed;
    for (int i = 0; i < burst; ++i)
        QFile::remove(album.filePath(QStringLiteral("BURST_%1.jpg").arg(i)));
    // Gives the library time to take in the deletions before the assets are counted.
    loop.idle(1000);

    printFigure(QStringLiteral("assets"), QString::number(library.fetchAssets().count()));
    printFigure(QStringLiteral("copy-to-grid-ms"), ms(copyMs));
    printFigure(QStringLiteral("rewrite-to-grid-ms"), ms(rewriteMs));
    printFigure(QStringLiteral("delete-to-grid-ms"), ms(deleteMs));
    printFigure(QStringLiteral("link-to-grid-ms"), ms(linkMs));
    printFigure(QStringLiteral("unlink-to-grid-ms"), ms(unlinkMs));
    printFigure(QStringLiteral("burst-to-grid-ms"), ms(burstMs));
    printFigure(QStringLiteral("gui-stall-ms-max"), ms(loop.longestMs));
    printFigure(QStringLiteral("gui-stall-cpu-ms-max"), ms(loop.longestCpuMs));
    printFigure(QStringLiteral("missed"), QString::number(missed));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    printFigure(QStringLiteral("peak-memory-mb"),
                QString::number(usage.ru_maxrss / 1024.0, 'f', 1));
    return missed == 0 ? kExitOk : kExitFailed;
}

}  // namespace

int runPickerChangeApplication(int argc, char** argv) {
    // A platform already chosen is respected; otherwise the run needs no display. This must come
    // before QApplication is constructed, which reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = run(app.arguments().mid(2));
    if (status == kExitUsage)
        printError(
            QStringLiteral("usage: lumvik-bench picker-change FOLDER [--rounds N] [--burst N]"));
    return status;
}

}  // namespace lumvik::bench
