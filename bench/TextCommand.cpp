/*
 * Draws text layers with the program's own rasteriser, either to look at or to time. For the
 * sheet, layers are gathered from the application data and from examples built here, rasterised
 * one by one, turned into cells of equal width and laid out in a grid that is saved as PNG. For
 * timing, a single styled layer is rasterised repeatedly and the figures are printed. A GUI
 * application must exist before either path runs, which runTextApplication sees to.
 */
#include "bench/TextCommand.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <vector>

#include "bench/Command.h"
#include "lumvik/store/AnimManagers.h"
#include "lumvik/store/Catalogues.h"
#include "lumvik/global/Global.h"
#include "lumvik/storedform/PropertyList.h"
#include "lumvik/model/TextInfo.h"
#include "platform/foundation/Bundle.h"

namespace lumvik::bench {

namespace {

// Sizes in pixels. The sheet is 3 * (560 + 16) + 16 = 1744 wide: a gap before each column and one
// after the last.
constexpr int kColumns = 3;
constexpr int kCellWidth = 560;
constexpr int kGap = 16;
constexpr int kLabelHeight = 40;

struct SheetEntry {
    QString label;
    TextInfoPtr layer;
};

// Builds the layer from a dictionary of stored keys, so it goes through the same initialiser as a
// saved one. Styling is left to the callers, who set the fields afterwards and before the first
// raster.
TextInfoPtr textLayer(const QString& text, const QString& font, const QString& segType,
                      const QString& alignment = QStringLiteral("center")) {
    // One segment record, as the templates have.
    const QVariantMap record{{"filter", "TextSimpleFade"}, {"offsetTime", "0.1"}};
    return TextInfo::initWithDictionary({{"text", text},
                                         {"textFont", font},
                                         {"segType", segType},
                                         {"alignment", alignment},
                                         {"filterGroup", QVariantList{record}}});
}

void applyStyle(TextInfo& layer, const TextStyle& style) {
    layer.textColor = style.textColor;
    layer.textStrokeColor = style.strokeColor;
    layer.textStrokeWidth = style.strokeWidth;
    layer.textShadowColor = style.shadowColor;
    layer.textShadowX = style.shadowOffsetX;
    layer.textShadowY = style.shadowOffsetY;
}

// Gathers the layers in sheet order: styles, then animation templates, then the examples. Nothing
// is drawn here; rasterising waits for writeSheet.
QList<SheetEntry> sheetEntries(const QVariantMap& appData) {
    QList<SheetEntry> result;
    const TextStyleManager styles = TextStyleManager::initWithArray(appData.value("textstyle"));
    for (qsizetype i = 0; i < styles.styles.size(); ++i) {
        auto layer = textLayer(QStringLiteral("Your text"), QStringLiteral("Lato-Black.ttf"),
                               QStringLiteral("char"));
        applyStyle(*layer, styles.styles[i]);
        result.append({QStringLiteral("style %1").arg(i), layer});
    }
    const TextAnimManager anims = TextAnimManager::initWithArray(appData.value("textanim"));
    // The number in the label restarts with each category, and the layers of one template share a
    // label. The entries point to the templates' own layers, not to copies.
    for (const TextAnim& category : anims.categories)
        for (qsizetype i = 0; i < category.templates.size(); ++i)
            for (const TextInfoPtr& layer : category.templates[i]->textArray)
                result.append({QStringLiteral("anim %1 %2").arg(category.category).arg(i), layer});

    // The change is made before the entry is stored, so writeSheet sees the finished layer. An
    // empty lambda means the layer is shown just as textLayer made it.
    auto add = [&](const QString& label, TextInfoPtr layer,
                   const std::function<void(TextInfo&)>& change) {
        change(*layer);
        result.append({label, layer});
    };
    add(QStringLiteral("Arabic, right, padding 60"),
        textLayer(QStringLiteral("مرحباً بالعالم"), QStringLiteral("NotoSansArabic-Bold.ttf"),
                  QStringLiteral("char"), QStringLiteral("right")),
        [](TextInfo& l) { l.rightPadding = 60; });
    add(QStringLiteral("three lines, centred, words"),
        textLayer(QStringLiteral("Make it\nshort and\nbright"), QStringLiteral("OpenSans-Bold.ttf"),
                  QStringLiteral("word")),
        [](TextInfo&) {});
    add(QStringLiteral("gradient, two lines"),
        textLayer(QStringLiteral("Golden\nhour"), QStringLiteral("Lato-Black.ttf"),
                  QStringLiteral("line")),
        [](TextInfo& l) { l.applyGradientColors("#ff512f", "#f09819", "#ffe259"); });
    add(QStringLiteral("pattern \"pattern1\""),
        textLayer(QStringLiteral("Pattern"), QStringLiteral("LeagueSpartan-Bold.otf"),
                  QStringLiteral("all")),
        [](TextInfo& l) { l.textPattern = QStringLiteral("pattern1"); });
    // The text colour is set apart from the stroke's, so a filled body would stand out in the cell
    // if one were drawn.
    add(QStringLiteral("stroke -4 (outline only)"),
        textLayer(QStringLiteral("Outline"), QStringLiteral("Lato-Black.ttf"),
                  QStringLiteral("all")),
        [](TextInfo& l) {
            l.textStrokeWidth = -4;
            l.textStrokeColor = "#ff4f8b";
            l.textColor = "#1e2a38";
        });
    add(QStringLiteral("shadow (12, 18)"),
        textLayer(QStringLiteral("Shadow"), QStringLiteral("Comfortaa-Bold.ttf"),
                  QStringLiteral("all")),
        [](TextInfo& l) {
            l.textShadowX = 12;
            l.textShadowY = 18;
            l.textShadowColor = "#000000";
        });
    add(QStringLiteral("neon with stroke, left"),
        textLayer(QStringLiteral("Neon"), QStringLiteral("lobster.otf"), QStringLiteral("char"),
                  QStringLiteral("left")),
        [](TextInfo& l) {
            l.isNeon = 1;
            l.textColor = "#00e5ff";
            l.textStrokeWidth = 2;
            l.textStrokeColor = "#ffffff";
        });
    // Here one visible character takes several code points: a letter with its vowel marks, an e
    // followed by U+0301, a hand with a skin tone. The outlined windows show where splitting by
    // character cuts them.
    add(QStringLiteral("marks and emoji by character"),
        textLayer(QStringLiteral("مُحَمَّد e\u0301 👍🏽"),
                  QStringLiteral("Amiri-Bold.ttf"), QStringLiteral("char")),
        [](TextInfo&) {});
    return result;
}

// The raster over a checkerboard that shows its transparency, scaled to the cell's width, with
// every segment window outlined.
QImage cellPicture(const QImage& raster, const TextInfo& layer) {
    // One factor serves both directions, so the proportions stay: a 1120x300 raster is halved to
    // 560x150. A very flat raster still gets one row, as an image of height 0 would be null and
    // could not be painted on.
    const double scale = double(kCellWidth) / raster.width();
    const int height = std::max(1, int(raster.height() * scale));
    QImage cell(kCellWidth, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&cell);
    // Squares of 16 pixels whose shade follows the parity of column plus row. The last row may
    // reach past the image, where the painter clips it.
    for (int y = 0; y < height; y += 16)
        for (int x = 0; x < kCellWidth; x += 16)
            painter.fillRect(x, y, 16, 16,
                             ((x + y) / 16) % 2 ? QColor(96, 96, 96) : QColor(128, 128, 128));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, kCellWidth, height), raster);
    const QColor colors[] = {QColor(255, 64, 64), QColor(255, 220, 0), QColor(0, 230, 120),
                             QColor(0, 200, 255)};
    int i = 0;
    for (const ContentInfoPtr& content : layer.contents) {
        const FilterInfo& window = *content->filterInfo;
        // The window's edges are fractions of the raster, with uvBottom giving the upper edge in
        // the picture and uvTop the lower. With uvLeft 0.25 and uvRight 0.5 the box starts at x =
        // 140 and is 140 wide.
        const QRectF box(window.uvLeft * kCellWidth, window.uvBottom * height,
                         (window.uvRight - window.uvLeft) * kCellWidth,
                         (window.uvTop - window.uvBottom) * height);
        // Four colours in turn tell neighbouring segments apart. The pen is 2 wide and centred on
        // its line, so insetting by 1 keeps the outline within its own window.
        painter.setPen(QPen(colors[i++ % 4], 2));
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
    return cell;
}

// Works in two passes, because the sheet's height is known only once every cell has been drawn.
// The cells and labels stay parallel: index i means the same entry in both.
int writeSheet(const QString& outPath, const QList<SheetEntry>& list) {
    std::vector<QImage> cells;
    std::vector<QString> labels;
    for (const SheetEntry& entry : list) {
        TextInfo& layer = *entry.layer;
        const std::optional<QImage> raster = layer.renderTexture();
        QString label = QStringLiteral("%1 · %2 · %3 · %4 segments")
                            .arg(entry.label, layer.textFont, toString(layer.segUnit))
                            .arg(layer.contents.size());
        // A layer without an image still takes its place, as a null cell with a label saying so.
        // This keeps the two lists in step, and the command goes on to write the sheet.
        if (!raster) {
            cells.emplace_back();
            labels.push_back(label + QStringLiteral(" · NO IMAGE"));
            continue;
        }
        label += QStringLiteral(" · %1x%2").arg(raster->width()).arg(raster->height());
        cells.push_back(cellPicture(*raster, layer));
        labels.push_back(label);
    }
    // Rounds up, so a partly filled last row counts: 10 cells give (10 + 2) / 3 = 4 rows.
    const int rows = int((cells.size() + kColumns - 1) / kColumns);
    std::vector<int> rowHeights(size_t(rows), 0);
    // Each row is as high as its tallest cell. A null cell has height 0 and adds nothing.
    for (size_t i = 0; i < cells.size(); ++i)
        rowHeights[i / kColumns] = std::max(rowHeights[i / kColumns], cells[i].height());
    // Must match the steps of top in the drawing loop below. A single row with a cell 150 high
    // needs 16 + 40 + 150 + 16 = 222.
    int total = kGap;
    for (int h : rowHeights) total += kLabelHeight + h + kGap;
    QImage sheet(kColumns * (kCellWidth + kGap) + kGap, total, QImage::Format_RGB32);
    sheet.fill(QColor(32, 32, 40));
    QPainter painter(&sheet);
    painter.setFont(Global::font(QStringLiteral("Arial"), 11));
    painter.setPen(Qt::white);
    int top = kGap;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const size_t i = size_t(row * kColumns + column);
            if (i >= cells.size()) break;
            const int left = kGap + column * (kCellWidth + kGap);
            painter.drawText(QRect(left, top, kCellWidth, kLabelHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, labels[i]);
            if (!cells[i].isNull()) painter.drawImage(left, top + kLabelHeight, cells[i]);
        }
        top += kLabelHeight + rowHeights[size_t(row)] + kGap;
    }
    // Ends the painting before the image is read for saving; the painter would otherwise stay
    // active on it until the function returns.
    painter.end();
    if (!Global::saveImage(sheet, outPath, "PNG")) {
        printError(QStringLiteral("text: cannot write %1").arg(outPath));
        return kExitFailed;
    }
    printFigure(QStringLiteral("texts"), QString::number(cells.size()));
    return kExitOk;
}

// Measures the first raster apart from the rest, since it carries one-off costs that would distort
// the median.
int runTiming() {
    // 40 characters (newlines aside) on three lines, with every costly pass.
    auto layer = textLayer(QStringLiteral("Short videos\nfrom templates\nin ten seconds"),
                           QStringLiteral("Lato-Black.ttf"), QStringLiteral("char"));
    layer->textStrokeWidth = 3;
    layer->textStrokeColor = "#1e2a38";
    layer->textShadowX = 4;
    layer->textShadowY = 6;
    layer->textShadowColor = "#000000";
    layer->applyGradientColors("#ff512f", "#f09819", "#ffe259");
    // The first raster also registers the font and loads its glyph outlines.
    QElapsedTimer first;
    first.start();
    std::optional<QImage> raster = layer->renderTexture();
    const double firstMs = first.nsecsElapsed() / 1e6;
    if (!raster) {
        printError(QStringLiteral("text: the timing text gave no image"));
        return kExitFailed;
    }
    // Two untimed rasters let things settle before the measured runs.
    for (int i = 0; i < 2; ++i) raster = layer->renderTexture();
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer timer;
        timer.start();
        raster = layer->renderTexture();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    // Sorting serves both figures below: with 21 runs the middle element, index 10, is the true
    // median, and the front is the fastest.
    std::sort(times.begin(), times.end());
    printFigure(QStringLiteral("text-raster-size"),
                QStringLiteral("%1x%2").arg(raster->width()).arg(raster->height()));
    printFigure(QStringLiteral("text-raster-ms-first"), QString::number(firstMs, 'f', 2));
    printFigure(QStringLiteral("text-raster-ms-median"),
                QString::number(times[times.size() / 2], 'f', 2));
    printFigure(QStringLiteral("text-raster-ms-min"), QString::number(times.front(), 'f', 2));
    return kExitOk;
}

}  // namespace

// Takes exactly one argument, with the program and command names already removed. Timing is chosen
// before the application data is read, so it does not depend on that file; any other argument is
// used as the output path.
int runText(const QStringList& arguments) {
    if (arguments.size() != 1) {
        printError(QStringLiteral("text takes OUT.png or --timing"));
        return kExitUsage;
    }
    if (arguments[0] == QLatin1String("--timing")) return runTiming();
    QString error;
    const std::optional<QVariant> appData =
        readPropertyList(platform::resourcesDirectory() + QStringLiteral("/AppData.plist"), &error);
    if (!appData) {
        printError(QStringLiteral("text: %1").arg(error));
        return kExitFailed;
    }
    return writeSheet(arguments[0], sheetEntries(appData->toMap()));
}

int runTextApplication(int argc, char** argv) {
    // The platform is chosen while the application object is constructed, so the variable has to
    // be set before that. A value already given by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Drops the program's name and the word "text". The list comes from the application, which has
    // by then removed the options Qt itself understands.
    return runText(app.arguments().mid(2));
}

}  // namespace lumvik::bench
