/*
 * Measures the file browser's model and its thumbnail cache without showing a window. The listing
 * benchmark fills a scratch folder or takes a given one, loads it, then puts a single view model
 * through opening, a date sort, a search and a name sort, so the later steps work on the state
 * left by the earlier ones. The thumbnail benchmark writes photos and asks one cache for them a
 * screen at a time, noting resident memory as it goes.
 */
#include "bench/FilesCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <ctime>

#include "bench/Command.h"
#include "lumvik/files/DirectoryContentViewModel.h"
#include "lumvik/files/FileService.h"
#include "lumvik/files/ThumbnailCache.h"

namespace lumvik::bench {

namespace {

using namespace lumvik::files;

QString millis(qint64 ns) {
    return QString::number(ns / 1e6, 'f', 1);
}

// CPU time of this process in nanoseconds: on a busy machine it says more than the wall clock.
qint64 cpuNanoseconds() {
    // Zeroed first, so a failing clock call yields 0 and not stray memory.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Resident memory of this process in kB.
qint64 residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // A line such as "VmRSS:   123456 kB" loses its six-character label and its padding, and the
    // first word left is 123456. Without such a line the result is -1, the same as for an
    // unreadable file.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

void makeFiles(const QDir& dir, int count) {
    static const char* kinds[] = {"png", "jpg", "mp4", "pdf", "txt", "mov", "wav"};
    const QDateTime base = QDateTime::currentDateTime().addDays(-400);
    // Names come out of order so that sorting has work to do: 7919 is prime, so the numbers do not
    // repeat unless count is a multiple of it. With a count of 10 the first files are " holiday
    // file 00000.png", "Report file 00009.jpg" and "Report file 00008.mp4".
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1 file %2.%3")
                                 .arg(i % 3 ? "Report" : " holiday")
                                 .arg((i * 7919) % count, 5, 10, QLatin1Char('0'))
                                 .arg(kinds[i % 7]);
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("x");
        // Files are 3593 s apart, starting 400 days ago. The benchmark ignores those older than
        // 390 days, and 10 days hold about 240 such steps, so roughly the first 240 files fall
        // under that rule.
        f.setFileTime(base.addSecs(qint64(i) * 3593), QFileDevice::FileModificationTime);
    }
}

}  // namespace

int runFilesList(const QStringList& arguments) {
    bool ok = false;
    // A missing argument reads as an empty string, which fails the parse. The number must be valid
    // even when a folder is given, though it is then not used.
    const int count = arguments.value(0).toInt(&ok);
    if (!ok || count < 0) return kExitUsage;
    // The folder is deleted when this object goes out of scope, so it has to live until the
    // function ends.
    QTemporaryDir scratch;
    QString folder = arguments.value(1);
    if (folder.isEmpty()) {
        folder = scratch.path();
        makeFiles(QDir(folder), count);
    }
    auto item = Item::browsableDirectory(QUrl::fromLocalFile(folder + "/"));
    if (!item) {
        printError(QStringLiteral("lumvik-bench files-list: cannot read ") + folder);
        return kExitFailed;
    }
    QElapsedTimer total;
    total.start();
    const qint64 cpuStart = cpuNanoseconds();
    QElapsedTimer step;
    step.start();
    const Result<LoadedItem> loaded = LocalStorageFileService::loadNow(*item);
    const qint64 listNs = step.nsecsElapsed();
    if (!loaded.isSuccess()) {
        printError(QStringLiteral("lumvik-bench files-list: ") +
                   loaded.error().localizedDescription);
        return kExitFailed;
    }
    // The include and ignore lists run once as the list opens; the first sort is by name.
    Configuration configuration;
    // mov and wav are not listed, so two of the seven generated kinds are filtered out.
    configuration.filteringConfiguration.fileFilters = {
        Filter::extension("png"), Filter::extension("jpg"), Filter::extension("pdf"),
        Filter::extension("txt"), Filter::extension("mp4")};
    configuration.filteringConfiguration.ignoredFileFilters = {
        Filter::modificationDatePriorTo(QDateTime::currentDateTime().addDays(-390))};
    step.restart();
    DirectoryContentViewModel model(loaded.value(), std::make_shared<FileSpecifications>(),
                                    configuration, LocalStorageFileService::make());
    const qint64 openNs = step.nsecsElapsed();
    step.restart();
    model.setSortMode(SortMode::date);
    const qint64 dateNs = step.nsecsElapsed();
    step.restart();
    model.setSearchQuery(QStringLiteral(" rep "));
    const qint64 searchNs = step.nsecsElapsed();
    step.restart();
    // Sorts while the search is still set, which is why this figure is printed as the searched
    // name sort.
    model.setSortMode(SortMode::name);
    const qint64 nameNs = step.nsecsElapsed();
    const qint64 totalNs = total.nsecsElapsed();
    // Processor time is summed over all threads of the process, so it can exceed the wall time.
    const qint64 cpuNs = cpuNanoseconds() - cpuStart;

    printFigure("files", QString::number(loaded.value().children().size()));
    printFigure("shown", QString::number(model.itemsToDisplay().size()));
    printFigure("list_ms", millis(listNs));
    printFigure("filter_and_name_sort_ms", millis(openNs));
    printFigure("date_sort_ms", millis(dateNs));
    printFigure("search_ms", millis(searchNs));
    printFigure("searched_name_sort_ms", millis(nameNs));
    printFigure("total_ms", millis(totalNs));
    printFigure("total_cpu_ms", millis(cpuNs));
    return kExitOk;
}

int runFilesThumbnails(const QStringList& arguments) {
    bool ok = false;
    const int count = arguments.value(0).toInt(&ok);
    if (!ok || count < 1) return kExitUsage;
    QTemporaryDir scratch;
    const QDir dir(scratch.path());
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage photo(1600, 1200, QImage::Format_RGB32);
        // Hues advance by 37 degrees and wrap at 360, so neighbouring photos differ in colour:
        // photo 10 gets 370 - 360 = 10.
        photo.fill(QColor::fromHsv((i * 37) % 360, 160, 220));
        const QString path =
            dir.filePath(QStringLiteral("photo %1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        photo.save(path, "JPEG", 80);
        paths << path;
    }
    // A list of 64-point rows in a 760-point window shows 12 rows; scroll a screen at a time.
    ThumbnailCache cache;
    const auto provider = ImageSpecificationProvider::shared();
    const int screen = 12;
    // Read after the photos are written, so that the memory used to make them belongs to the
    // starting figure.
    const qint64 startKb = residentKilobytes();
    QElapsedTimer timer;
    timer.start();
    for (int first = 0; first < count; first += screen) {
        // Asks for the whole screen again on each pass and succeeds once no row is pending; any
        // other state counts as ready. The last screen may be short: of 30 photos it holds 6.
        // Events are processed between passes.
        auto request = [&] {
            int ready = 0;
            for (int i = first; i < qMin(count, first + screen); ++i) {
                ThumbnailCache::State state;
                cache.thumbnail(provider, paths[i], QFileInfo(paths[i]).lastModified(), {44, 44}, 2,
                                &state);
                ready += state != ThumbnailCache::State::pending;
            }
            return ready == qMin(count, first + screen) - first;
        };
        while (!request()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Memory is printed after the first screen, after the last, and about once per 250 rows:
        // 252 leaves 2, below 12, and prints, while 240 does not.
        const int shown = qMin(count, first + screen);
        if (shown == screen || shown % 250 < screen || shown == count)
            printFigure(QStringLiteral("rss_kb_after_%1").arg(shown),
                        QString::number(residentKilobytes()));
    }
    printFigure("rss_kb_before", QString::number(startKb));
    printFigure("cache_kb", QString::number(cache.cachedBytes() / 1024));
    printFigure("seconds", QString::number(timer.nsecsElapsed() / 1e9, 'f', 2));
    return kExitOk;
}

}  // namespace lumvik::bench
