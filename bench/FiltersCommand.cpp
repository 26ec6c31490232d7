/*
 * Runs the registered filters through a FilterStage, either to paint a contact sheet or to time
 * their draws. Both ways take the class names in family order, make each filter from the registry
 * and prepare its pipelines before drawing. The sheet reads every finished cell back from one
 * shared target into a QImage, while the timings leave the pixels on the GPU and wait for its
 * queue to run empty. A filter that cannot be made or prepared shows as red cells on the sheet and
 * is left out of the timings. A QGuiApplication must exist before either starts.
 */
#include "bench/FiltersCommand.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "LumvikLib/FilterRegistry.h"
#include "LumvikLib/GpuRenderingDevice.h"
#include "LumvikLib/NeonGlow.h"
#include "bench/Command.h"
#include "bench/FilterStage.h"
#include "lumvik/global/Global.h"

namespace lumvik::bench {

namespace {

// The number of columns and the sheet's width follow from this array, so a value can be added here
// alone.
constexpr double kProgresses[] = {0, 0.25, 0.5, 0.75, 1};
constexpr QSize kCell(240, 135);
constexpr int kGap = 6;
constexpr int kLabelWidth = 236;
constexpr int kHeaderHeight = 30;

// Registered class names, grouped by family in a fixed order.
QStringList sheetOrder() {
    QStringList names = FilterRegistry::names();
    // The sort is stable, so classes of one family keep the order in which the registry names
    // them.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return familyRank(familyOf(a)) < familyRank(familyOf(b));
    });
    return names;
}

// A filter that fails does not stop the sheet: the file is still written, and the exit code tells
// of the failure afterwards.
int writeSheet(const QString& path) {
    FilterStage stage(kCell);
    if (!stage.valid()) {
        printError(QStringLiteral("filters: no GPU to draw on"));
        return kExitFailed;
    }
    const QStringList names = sheetOrder();
    const int columns = int(std::size(kProgresses));
    // With five columns the width is 236 + 5 * (240 + 6) + 6 = 1472 pixels. Each filter adds 135 +
    // 6 = 141 to the height, so 40 filters would need 30 + 40 * 141 + 6 = 5676.
    QImage sheet(kLabelWidth + columns * (kCell.width() + kGap) + kGap,
                 kHeaderHeight + int(names.size()) * (kCell.height() + kGap) + kGap,
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, and the gaps between cells are not painted later,
    // so the whole sheet is filled first.
    sheet.fill(QColor(24, 26, 30));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setPixelSize(14);
    bold.setBold(true);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(11);

    p.setPen(QColor(230, 230, 230));
    p.setFont(bold);
    p.drawText(QRect(kGap, 0, kLabelWidth, kHeaderHeight), Qt::AlignVCenter, "filter / progress");
    for (int c = 0; c < columns; ++c) {
        const QRect header(kLabelWidth + c * (kCell.width() + kGap), 0, kCell.width(),
                           kHeaderHeight);
        p.drawText(header, Qt::AlignCenter, QString::number(kProgresses[c]));
    }

    // One target serves all cells; this works because each draw below covers it with a backdrop
    // first.
    const TexturePtr target = stage.newTarget();
    int failures = 0;
    for (int row = 0; row < names.size(); ++row) {
        const QString& name = names[row];
        const int top = kHeaderHeight + row * (kCell.height() + kGap);
        // May be null; the row then still gets its name, with "cannot be made" as the detail.
        const std::shared_ptr<BasicFilter> filter = FilterRegistry::make(name);
        p.setPen(QColor(235, 235, 235));
        p.setFont(bold);
        p.drawText(QRect(kGap, top, kLabelWidth - kGap, kCell.height() / 2),
                   Qt::AlignLeft | Qt::AlignBottom, name);
        p.setFont(small);
        p.setPen(QColor(150, 155, 165));
        const QString detail = filter ? QStringLiteral("\"%1\", %2 · %3")
                                            .arg(filter->fragmentFunctionName())
                                            .arg(filter->numberOfInputs())
                                            .arg(familyOf(name))
                                      : QStringLiteral("cannot be made");
        p.drawText(
            QRect(kGap, top + kCell.height() / 2 + 2, kLabelWidth - kGap, kCell.height() / 2),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, detail);
        for (int c = 0; c < columns; ++c) {
            const QPoint at(kLabelWidth + c * (kCell.width() + kGap), top);
            // Tested in each column, so one unusable filter adds five to filters.cells_failed, not
            // one.
            if (!filter || !filter->preparePipelines()) {
                p.fillRect(QRect(at, kCell), QColor(120, 30, 30));
                ++failures;
                continue;
            }
            FilterStage::setUp(*filter, name, kProgresses[c]);
            stage.draw(*filter, name, target, true);
            // The read-back has to happen before the next column, which draws into the same
            // target.
            p.drawImage(at, target->toImage());
        }
    }
    // Painting must be finished before the image is saved.
    p.end();
    if (!Global::saveImage(sheet, path, "PNG")) {
        printError(QStringLiteral("filters: cannot write %1").arg(path));
        return kExitFailed;
    }
    printFigure(QStringLiteral("filters.rows"), QString::number(names.size()));
    printFigure(QStringLiteral("filters.cells_failed"), QString::number(failures));
    // Reported for the reader only: the exit code below depends on the failed cells, not on this
    // count.
    printFigure(QStringLiteral("filters.gl_errors"),
                QString::number(GpuRenderingDevice::shared().device.glErrorCount()));
    return failures == 0 ? kExitOk : kExitFailed;
}

// Milliseconds per call of once: the best of three runs of `count` calls, each waited out on the
// GPU (other work on the machine only ever slows a run down), after a warm-up call.
double bestMillisecondsPer(int count, const std::function<void()>& once) {
    // The result is divided by count, which must therefore be above 0. With a count of 10, once
    // runs 31 times: the warm-up and three runs of 10.
    auto& queue = GpuRenderingDevice::shared().commandQueue;
    once();
    // Without this wait, what is left of the warm-up's GPU work would be counted in the first run.
    queue.waitUntilIdle();
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < count; ++i) once();
        // Inside the measured time on purpose: once may return before the GPU has done its work,
        // and the clock would then show only the cost of handing it over.
        queue.waitUntilIdle();
        // Nanoseconds to milliseconds, then per call: 25,000,000 ns for 10 calls gives 2.5 ms.
        const double ms = double(clock.nsecsElapsed()) / 1e6 / count;
        // best starts at 0, which no run could beat, so the first run is taken as it is.
        if (run == 0 || ms < best) best = ms;
    }
    return best;
}

// Milliseconds per over draw of one filter at the stage's size; the warm-up draw builds the
// filter's pipelines.
double millisecondsPerDraw(FilterStage& stage, BasicFilter& filter, const QString& name,
                           const TexturePtr& target, int draws) {
    // Set once, outside the measured time: each timed draw shows the same moment, halfway through.
    FilterStage::setUp(filter, name, 0.5);
    return bestMillisecondsPer(draws, [&] { stage.drawFilter(filter, name, target); });
}

// Milliseconds to make the neon glow of the stage's text raster at the radius of the stage's
// draw: a one-off per raster contents, which the neon draws timed above leave out, since the
// glow is kept. And the bytes the kept glow holds.
std::pair<double, qint64> neonGlowCost(const FilterStage& stage, const TexturePtr& target,
                                       int count) {
    auto& gpu = GpuRenderingDevice::shared();
    const TexturePtr& raster = stage.textRaster();
    const QSize rasterSize(raster->width(), raster->height());
    // The radius depends on the raster's size and the target's size, so the target is needed here
    // although nothing is drawn into it.
    const float radius =
        neonGlowRadius(rasterSize, {target->width(), target->height()}, kIdentityMatrix);
    const QSize size = neonGlowSize(rasterSize, radius);
    const TexturePtr glow = gpu.device.makeTexture(
        {platform::gpu::PixelFormat::BGRA8Unorm, size.width(), size.height()});
    // Without a texture for the glow both figures come out as 0, and the timings go on.
    if (!glow) return {0, 0};
    const double ms = bestMillisecondsPer(count, [&] {
        // Each call encodes and commits a command buffer of its own, so each one makes the whole
        // glow again.
        auto commands = gpu.commandQueue.commandBuffer();
        encodeNeonGlow(*commands, raster, radius, glow);
        commands->commit();
    });
    // Four bytes for each BGRA8 pixel, multiplied in 64 bits from the first factor on; a glow of
    // 1000 x 500 would hold 2,000,000 bytes.
    return {ms, qint64(size.width()) * size.height() * 4};
}

int printTimings() {
    const QSize sizes[] = {{2048, 1152}, {1080, 1920}};
    constexpr int kDraws = 10;
    printFigure(QStringLiteral("filters.renderer"), GpuRenderingDevice::shared().device.name());
    for (const QSize size : sizes) {
        // The pictures are uploaded anew for each size, so the inputs have as many pixels as the
        // target.
        FilterStage stage(size);
        if (!stage.valid()) {
            printError(QStringLiteral("filters: no GPU to draw on"));
            return kExitFailed;
        }
        const TexturePtr target = stage.newTarget();
        const QString sizeName = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        // Per family: the mean over its classes and the slowest class.
        std::map<int, std::pair<QString, std::vector<std::pair<double, QString>>>> families;
        std::map<QString, double> byName;
        for (const QString& name : sheetOrder()) {
            const std::shared_ptr<BasicFilter> filter = FilterRegistry::make(name);
            // Skipped without a figure, so a family's mean covers only the classes that could be
            // drawn.
            if (!filter || !filter->preparePipelines()) continue;
            const double ms = millisecondsPerDraw(stage, *filter, name, target, kDraws);
            byName[name] = ms;
            const QString family = familyOf(name);
            // The rank as key makes the map run through the families in the sheet's order. An
            // entry is made only when a time is about to be added, so no list of times is empty
            // when the mean and the slowest are taken below.
            auto& entry = families[familyRank(family)];
            entry.first = family;
            entry.second.push_back({ms, name});
        }
        for (const auto& [rank, entry] : families) {
            const auto& [family, times] = entry;
            double sum = 0;
            for (const auto& [ms, name] : times) sum += ms;
            // Pairs compare by their first part, the milliseconds; the name decides only between
            // equal times.
            const auto slowest = *std::max_element(times.begin(), times.end());
            printFigure(QStringLiteral("filters.%1.%2.ms_per_draw").arg(family, sizeName),
                        QStringLiteral("%1 (slowest %2 %3)")
                            .arg(sum / double(times.size()), 0, 'f', 2)
                            .arg(slowest.second)
                            .arg(slowest.first, 0, 'f', 2));
        }
        // The neon text against the plain text at the same size (aim: at most 2).
        if (byName.count(QStringLiteral("TextNeonFilter")) &&
            byName.count(QStringLiteral("TextNormalFilter")))
            printFigure(QStringLiteral("filters.neon_over_plain_text.%1").arg(sizeName),
                        QString::number(byName[QStringLiteral("TextNeonFilter")] /
                                            byName[QStringLiteral("TextNormalFilter")],
                                        'f', 2));
        const auto [glowMs, glowBytes] = neonGlowCost(stage, target, kDraws);
        printFigure(QStringLiteral("filters.neon_glow_made_once.%1.ms").arg(sizeName),
                    QString::number(glowMs, 'f', 2));
        // Looked up with find() so that a missing class is not added with a time of 0, and tested
        // above 0 because it is the divisor.
        if (const auto plain = byName.find(QStringLiteral("TextNormalFilter"));
            plain != byName.end() && plain->second > 0)
            printFigure(
                QStringLiteral("filters.neon_glow_made_once_over_plain_text.%1").arg(sizeName),
                QString::number(glowMs / plain->second, 'f', 2));
        printFigure(QStringLiteral("filters.neon_glow_kept.%1.bytes").arg(sizeName),
                    QString::number(glowBytes));
    }
    return kExitOk;
}

}  // namespace

int runFilters(const QStringList& arguments) {
    // The cast also gives null when there is no application object at all, so that case is refused
    // here too.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        printError(QStringLiteral("filters: needs a GUI application"));
        return kExitFailed;
    }
    // value(0) gives an empty string when there is no argument, which ends in the usage error
    // below.
    const QString argument = arguments.value(0);
    if (argument == QLatin1String("--timing")) return printTimings();
    // A leading dash is taken for an unknown option, so that a mistyped "--timing" does not become
    // the name of a picture.
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('-'))) {
        printError(QStringLiteral("filters takes OUT.png or --timing"));
        return kExitUsage;
    }
    return writeSheet(argument);
}

int runFiltersApplication(int argc, char** argv) {
    // Has to be set before the QGuiApplication is made, since its constructor picks the platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Drops the program's name and the command's: "lumvik-bench filters out.png" leaves just
    // "out.png". Qt has by then taken out the options it handles itself.
    QStringList arguments = app.arguments().mid(2);
    if (arguments.size() != 1) {
        printError(QStringLiteral("filters takes OUT.png or --timing"));
        return kExitUsage;
    }
    return runFilters(arguments);
}

}  // namespace lumvik::bench
