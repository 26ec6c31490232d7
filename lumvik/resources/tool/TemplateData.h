#pragma once
// The templates as design data: backgrounds, masked overlays, stickers, texts and music of each,
// with the look of every layer. Templates.cpp turns them into projects through the model classes,
// Previews.cpp draws their placeholder preview movies from the same data.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "lumvik/model/ContentInfo.h"
#include "lumvik/model/MediaType.h"
#include "lumvik/model/TextInfo.h"

namespace content::tpl {

using lumvik::AlignmentType;
using lumvik::ContentType;
using lumvik::MediaType;
using lumvik::SegType;

struct Record {
    QString filter;
    double start = 0, duration = 1, offsetTime = 0;
    double offsetX = 0, offsetY = 0, offsetScale = 1, offsetAngleZ = 0;
    QString maskFrame, maskEffect;
};

struct Background {
    ContentType type;
    QString file;
    double duration;
};

enum class Shape { none, circle, heart, arch, split, diagonalRed, diagonalGreen };

struct Overlay {
    MediaType kind;
    QList<std::pair<ContentType, QString>> contents;
    Record record;
    double scale, posX, posY, at, duration;
    double enterScale = 1, enterY = 0;  // the box grows or rises in over its first 0.8 s
    Shape shape;                        // how the preview draws the mask
};

struct Text {
    QString text, font, color;
    SegType seg;
    AlignmentType align = AlignmentType::center;
    double lineHeight;    // wanted height of one line, as a fraction of the canvas height
    double maxHalfWidth;  // the box may not reach further from its centre (normalised units)
    double posX, posY, at, duration;
    QList<Record> records;
    QList<Record> boxes;  // BGColorShow records
    QString boxColor = QStringLiteral("#f0f0f0");
    QString stroke = QStringLiteral("#ffffff");
    double strokeWidth = 0;
    QString shadow = QStringLiteral("#000000");
    double shadowX = 0, shadowY = 0;
    int neon = 0;
    QStringList gradient;  // start, middle, end; empty for a plain fill
    QString pattern;
};

struct Sticker {
    QString movie;
    Record record;
    double scale, posX, posY, at, duration;
    QString color;          // for StickerBlackFilter / StickerWhiteFilter
    QStringList gradient;   // start, end for StickerGradientFilter
    double enterScale = 1;  // the transform's offset state
    double enterX = 0, enterY = 0;
    double opacity = 1;
};

// The gallery's template categories, in their order.
enum class Category { moments, occasions, business };

struct Template {
    QString name;  // preview movie
    int ratio;
    QList<Background> backgrounds;
    QList<Overlay> overlays;
    QList<Text> texts;
    QList<Sticker> stickers;
    QString music;
    QString previewPhoto;  // the picture the placeholder preview starts from
    Category category = Category::moments;
};

const std::vector<Template>& templates();

double totalDuration(const Template& t);
// Length in seconds of a shipped movie that templates use as content.
double movieLength(const QString& movie);
// The raster's proportions as the text rasteriser will make them (width over one line's height).
double rasterAspect(const Text& text);

}  // namespace content::tpl
