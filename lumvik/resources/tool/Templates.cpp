/*
 * Turns the design tables into the dictionaries the gallery catalogues are made of, building real
 * model objects and serialising them. Data flows one way: a design struct goes through a layer
 * builder, which fills a fresh layer from emptyLayer, and toDictionary writes out the result.
 * Templates become whole projects in projectOf, while text presets, stickers and sticker motions
 * are single layers made by the same text and sticker builders. A change in one of those builders
 * therefore shows up both in templates and in the catalogue entries. Nothing is kept between
 * calls; the input comes from the shared design tables and, for photo sizes, from the files in the
 * target folder.
 */
#include "Templates.h"

#include <QImageReader>
#include <cmath>

#include "Motion.h"
#include "Music.h"
#include "Stickers.h"
#include "TemplateData.h"
#include "lumvik/model/Project.h"

namespace content {

using namespace lumvik;
using namespace tpl;

namespace {

// --- model builders ----------------------------------------------------------------------------

FilterInfoPtr makeRecord(const Record& r) {
    // Copied field by field, so a new member of Record has no effect on a layer until it is
    // assigned here too.
    auto record = FilterInfo::initWithName(r.filter);
    record->start = r.start;
    record->duration = r.duration;
    record->offsetTime = r.offsetTime;
    record->offsetX = r.offsetX;
    record->offsetY = r.offsetY;
    record->offsetScale = r.offsetScale;
    record->offsetAngleZ = r.offsetAngleZ;
    record->maskFrame = r.maskFrame;
    record->maskEffect = r.maskEffect;
    return record;
}

// An empty layer of a kind: no contents yet, and the given records.
template <typename Layer>
std::shared_ptr<Layer> emptyLayer(MediaType kind, const QList<FilterInfoPtr>& records) {
    auto layer = Layer::initWithDictionary({{"mediaType", toString(kind)},
                                            {"contents", QVariantList{}},
                                            {"filterGroup", QVariantList{}}});
    // The records go in as objects after construction, which is why the dictionary above carries
    // only empty lists.
    layer->filterGroup.baseArray = records;
    // The layer's current filter starts as a copy of the first record, so that changing it later
    // leaves the record in the group as designed. With no records it is a default one.
    layer->filterInfo =
        records.isEmpty() ? FilterInfo::initWithDictionary({}) : records.first()->copy();
    return layer;
}

// Videos get a usable length 0.05 s short of the real movie, so a 10 s movie counts as 9.95 s.
// Other content types have no length of their own here and keep the model's value.
void addContent(BaseInfo& layer, ContentType type, const QString& file) {
    auto content = layer.addContent(type, file);
    if (type == ContentType::video) content->assetDuration = movieLength(file) - 0.05;
}

// Width over height of a background's picture: a moving background's movie size, or the photo.
double pictureAspect(const Background& bg, const Folders& folders) {
    // Movies are looked up by name first, since QImageReader reads pictures and could not size
    // them. Whatever is not in the list is taken for a photo in the target folder.
    for (const auto& movie : movingBackgrounds())
        if (movie.movie == bg.file) return double(movie.width) / movie.height;
    const QSize size = QImageReader(folders.target(bg.file)).size();
    // An unreadable or absent photo counts as square, which keeps the scale computed from it
    // finite.
    return size.isValid() ? double(size.width()) / size.height() : 1.0;
}

MediaInfoPtr background(const Background& bg, double at, double canvasAspect,
                        const Folders& folders) {
    auto layer = emptyLayer<MediaInfo>(MediaType::bg, {FilterInfo::initWithName("NormalFilter")});
    layer->atTime = at;
    layer->duration = bg.duration;
    addContent(*layer, bg.type, bg.file);
    // A layer of scale 1 is as tall as the canvas; a picture narrower than the canvas is scaled up
    // until it covers it, so no template shows bare edges.
    layer->transInfo->scale = std::max(1.0, canvasAspect / pictureAspect(bg, folders));
    return layer;
}

// Builds a masked box; the mask travels inside the record, as maskFrame and maskEffect. The shape
// member is not used here, because it serves the preview drawing alone.
MediaInfoPtr overlay(const Overlay& o, int index) {
    auto layer = emptyLayer<MediaInfo>(o.kind, {makeRecord(o.record)});
    layer->atTime = o.at;
    layer->duration = o.duration;
    layer->layerIndex = index;
    // Minimum and maximum are equal, so the layer asks for exactly as many contents as the design
    // lists: three pictures give 3 and 3. An empty list still gives 1.
    layer->maxContent = std::max<int64_t>(1, o.contents.size());
    layer->minContent = layer->maxContent;
    for (const auto& [type, file] : o.contents) addContent(*layer, type, file);
    TransInfo& t = *layer->transInfo;
    t.scale = o.scale;
    t.posX = o.posX;
    t.posY = o.posY;
    // The entrance time that Overlay promises for enterScale and enterY. Their defaults, 1 and 0,
    // leave the box at its final size and place from the start.
    t.duration = 0.8;
    t.offsetScale = o.enterScale;
    t.offsetPosY = o.enterY;
    return layer;
}

// Serves template stickers, the sticker picker and the motion presets. Callers may overwrite
// fields of the returned layer before serialising it, as the motion presets do.
MediaInfoPtr sticker(const Sticker& s, int index) {
    auto layer = emptyLayer<MediaInfo>(MediaType::sticker, {makeRecord(s.record)});
    layer->atTime = s.at;
    layer->duration = s.duration;
    layer->layerIndex = index;
    layer->opacity = float(s.opacity);
    layer->thumb = s.movie;
    addContent(*layer, ContentType::video, s.movie);
    // Without a colour the layer keeps the model's own default.
    if (!s.color.isEmpty()) layer->applyBgColor(s.color);
    // A sticker gradient has just a start and an end, while the model call takes three colours, so
    // the middle one is fixed. A list of any other length is ignored.
    if (s.gradient.size() == 2) layer->applyGradientColors(s.gradient[0], "#000000", s.gradient[1]);
    TransInfo& t = *layer->transInfo;
    t.scale = s.scale;
    t.posX = s.posX;
    t.posY = s.posY;
    t.duration = 0.8;
    t.offsetScale = s.enterScale;
    t.offsetPosX = s.enterX;
    t.offsetPosY = s.enterY;
    return layer;
}

// Builds a text layer with two separate groups of records: those that animate the letters and
// those that animate the box behind them. The canvas aspect is needed to limit the line height by
// width.
TextInfoPtr text(const Text& s, int index, double canvasAspect) {
    QList<FilterInfoPtr> records;
    for (const Record& r : s.records) records.append(makeRecord(r));
    auto layer = emptyLayer<TextInfo>(MediaType::text, records);
    for (const Record& r : s.boxes) layer->filterGroup.baseBGArray.append(makeRecord(r));
    // Replaces the copy of the first record that emptyLayer put there, so a text layer starts with
    // a default current filter and its animation lives in the group alone.
    layer->filterInfo = FilterInfo::initWithDictionary({});
    layer->atTime = s.at;
    layer->duration = s.duration;
    layer->layerIndex = index;
    layer->text = s.text;
    layer->textFont = s.font;
    layer->textColor = s.color;
    layer->textBGColor = s.boxColor;
    layer->textStrokeColor = s.stroke;
    layer->textStrokeWidth = s.strokeWidth;
    layer->textShadowColor = s.shadow;
    layer->textShadowX = s.shadowX;
    layer->textShadowY = s.shadowY;
    layer->textPattern = s.pattern;
    layer->segUnit = s.seg;
    layer->alignment = s.align;
    layer->isNeon = s.neon;
    // Needs all three colours; an empty list leaves the plain fill set by textColor.
    if (s.gradient.size() == 3)
        layer->applyGradientColors(s.gradient[0], s.gradient[1], s.gradient[2]);
    // A line as tall as designed, unless the text would then run past its allowed width (the
    // box's half-width is the raster's width over one line's height, times the line height).
    const double fit = s.maxHalfWidth * canvasAspect / (rasterAspect(s));
    // On a 9:16 canvas, with maxHalfWidth 0.9 and a raster 8 times as wide as a line is high, fit
    // is 0.9 * 0.5625 / 8 = 0.0633, so a wanted 0.1 becomes 0.063. Rounding goes down because
    // rounding up could push the text past its limit.
    layer->setLineHeight(std::floor(std::min(s.lineHeight, fit) * 1000) / 1000);
    layer->transInfo->posX = s.posX;
    layer->transInfo->posY = s.posY;
    return layer;
}


// Assembles a complete project from one template and serialises it.
Dictionary projectOf(const Template& t, const Folders& folders) {
    auto project = Project::init();
    project->ratioIndex = t.ratio;
    project->thumbVideo = t.name;
    double at = 0;
    for (const auto& bg : t.backgrounds) {
        // Backgrounds play end to end: lengths of 4, 3 and 5 s start at 0, 4 and 7 s.
        project->bgArray.append(background(bg, at, aspectOf(t.ratio), folders));
        at += bg.duration;
    }
    // One counter runs through all three lists, so no two of these layers share an index. Two
    // overlays, three stickers and a text get 0-1, 2-4 and 5; reordering the loops would renumber
    // the layers.
    int index = 0;
    for (const auto& o : t.overlays) project->overlayArray.append(overlay(o, index++));
    for (const auto& s : t.stickers) project->overlayArray.append(sticker(s, index++));
    for (const auto& x : t.texts) project->textArray.append(text(x, index++, aspectOf(t.ratio)));
    auto music =
        emptyLayer<MusicInfo>(MediaType::music, {FilterInfo::initWithName("NormalFilter")});
    // The tune is found by file name. If none matches, the layer is still added, but without file,
    // title or asset length.
    for (const auto& tune : tunes()) {
        if (tune.file != t.music) continue;
        music->contentFile = tune.file;
        music->title = tune.title;
        // Cut down to tenths, so the stated length never exceeds the real one: 31.97 s becomes
        // 31.9 s.
        music->assetDuration = std::floor(tune.seconds * 10) / 10;
    }
    // Follows the template and not the tune, whichever of them is longer.
    music->duration = totalDuration(t);
    music->volume = 0.8f;
    project->musicArray.append(music);
    // These two steps come after all the arrays are filled and before serialising; a new kind of
    // layer has to be appended above them.
    project->rebuildLayerList();
    project->layoutTimes();
    return project->toDictionary();
}

// --- text animations: one text layer each ------------------------------------------------------

Text animationText(const QString& sample, const QString& fontFile, SegType seg,
                   QList<Record> records, QList<Record> boxes = {}, int neon = 0,
                   const QString& color = "#ffffff") {
    // Designated initialisers must keep the member order of Text, and members left out take their
    // defaults. The line height of 0.1 is an upper bound: on the square canvas used for presets, a
    // raster more than 9 times as wide as its line is high gets a smaller one, since 0.9 / 9 =
    // 0.1.
    Text t{.text = sample,
           .font = fontFile,
           .color = color,
           .seg = seg,
           .lineHeight = 0.1,
           .maxHalfWidth = 0.9,
           .posX = 0,
           .posY = 0,
           .at = 0,
           .duration = 5};
    t.records = records;
    t.boxes = boxes;
    t.neon = neon;
    // Set for all presets, including those that have no box records.
    t.boxColor = "#8040ca";
    return t;
}

// Each entry is a single layer, not a project. With no canvas or neighbouring layers to go by, it
// is built for a square canvas and with a fixed index of 100.
QVariantList textAnimationTemplates(const QList<Text>& texts) {
    QVariantList out;
    for (int i = 0; i < texts.size(); ++i) out.append(text(texts[i], 100, 1.0)->toDictionary());
    return out;
}

}  // namespace

// Width over height of the canvas, the form in which pictureAspect and the scale and line height
// formulas expect it.
double aspectOf(int ratioIndex) {
    switch (ratioIndex) {
        case ratio::portrait:
            return 9.0 / 16.0;
        case ratio::wide:
            return 16.0 / 9.0;
        case ratio::fourFive:
            return 4.0 / 5.0;
        case ratio::fourThree:
            return 4.0 / 3.0;
        // The square ratio, and also any index not listed above.
        default:
            return 1.0;
    }
}

// Sorts the templates into their gallery categories, keeping the order of templates() within each.
QVariantList templateCategories(const Folders& folders) {
    QVariantList moments, occasions, business;
    for (const auto& t : templates()) {
        // Business is the fallback branch, so a new Category value would land there until it gets
        // a list of its own.
        QVariantList& into = t.category == Category::moments     ? moments
                             : t.category == Category::occasions ? occasions
                                                                 : business;
        into.append(projectOf(t, folders));
    }
    // QT_TRANSLATE_NOOP only marks a title for the translation tools and returns it unchanged. The
    // dictionaries thus hold the Arabic source text, which has to be looked up in the "Catalogue"
    // context when shown.
    return {
        QVariantMap{{"category", QString::fromUtf8(QT_TRANSLATE_NOOP("Catalogue", "لحظات"))},
                    {"color", "#ff7e5f"},
                    {"symbol", QString::fromUtf8("✦")},
                    {"templates", moments}},
        QVariantMap{{"category", QString::fromUtf8(QT_TRANSLATE_NOOP("Catalogue", "مناسبات"))},
                    {"color", "#8e2de2"},
                    {"symbol", QString::fromUtf8("✿")},
                    {"templates", occasions}},
        QVariantMap{{"category", QString::fromUtf8(QT_TRANSLATE_NOOP("Catalogue", "أعمال"))},
                    {"color", "#2193b0"},
                    {"symbol", QString::fromUtf8("◆")},
                    {"templates", business}},
    };
}

// Builds the text presets by group. Records on whole texts or lines leave offsetTime at 0; those
// on characters or words set it.
QVariantList textAnimationCategories() {
    // The Text tool's new text starts with these words, shown in the user's language.
    const QString sample = QString::fromUtf8(QT_TRANSLATE_NOOP("Catalogue", "اكتب هنا"));
    // For the presets with a Latin font. Unlike the sample above, it is not marked for
    // translation.
    const QString latin = QStringLiteral("Your text");
    using R = Record;
    const QList<Text> basic = {
        animationText(sample, font::notoArabicBold, SegType::all,
                      {R{.filter = "TextSimpleFade", .duration = 0.8}}),
        animationText(
            latin, font::latoBlack, SegType::char_,
            {R{.filter = "TextSimpleFade", .duration = 0.4, .offsetTime = 0.06, .offsetY = -0.2}}),
        animationText(
            latin, font::openSansBold, SegType::word,
            {R{.filter = "TextNormalFilter", .duration = 0.5, .offsetTime = 0.2, .offsetX = 0.4}}),
        animationText(sample, font::kufiBold, SegType::all,
                      {R{.filter = "AfterTextFilter", .duration = 0.7, .offsetScale = 0.3}}),
        animationText(latin, font::comfortaaBold, SegType::char_,
                      {R{.filter = "TextSimpleFade",
                         .duration = 0.5,
                         .offsetTime = 0.05,
                         .offsetScale = 2.5}}),
        animationText(latin, font::spartanBold, SegType::char_,
                      {R{.filter = "TextNormalFilter",
                         .duration = 0.6,
                         .offsetTime = 0.05,
                         .offsetAngleZ = 1.57}}),
    };
    // The two neon presets pass 1 for the neon flag along with their filter and a bright colour;
    // the empty braces before it stand for no box records. The rest stay white with the flag at 0.
    const QList<Text> glow = {
        animationText(latin, font::spartanBold, SegType::char_,
                      {R{.filter = "TextNeonFilter", .duration = 0.4, .offsetTime = 0.1}}, {}, 1,
                      "#ff2e88"),
        animationText(sample, font::lemonadaBold, SegType::char_,
                      {R{.filter = "TextNeonFilter", .duration = 0.4, .offsetTime = 0.1}}, {}, 1,
                      "#00e5ff"),
        animationText(latin, font::lobster, SegType::char_,
                      {R{.filter = "TextWaveFilter", .duration = 0.8, .offsetTime = 0.08}}),
        animationText(latin, font::latoBlack, SegType::word,
                      {R{.filter = "TextGlitchRGB", .duration = 0.6, .offsetTime = 0.2}}),
        animationText(sample, font::amiriBold, SegType::all,
                      {R{.filter = "TextGlitch18", .duration = 0.8}}),
    };
    // The box moves first: its record runs from 0 to 0.4 s and the text starts at 0.3 s, so the
    // two overlap by 0.1 s and the letters appear on a box that is nearly complete.
    const QList<Text> boxes = {
        animationText(latin, font::latoBlack, SegType::line,
                      {R{.filter = "TextSimpleFade", .start = 0.3, .duration = 0.5}},
                      {R{.filter = "BGColorShowRightFilter", .duration = 0.4}}),
        animationText(sample, font::notoArabicBold, SegType::line,
                      {R{.filter = "TextSimpleFade", .start = 0.3, .duration = 0.5}},
                      {R{.filter = "BGColorShowLeftFilter", .duration = 0.4}}),
        animationText(
            latin, font::openSansBold, SegType::word,
            {R{.filter = "TextSimpleFade", .start = 0.3, .duration = 0.4, .offsetTime = 0.15}},
            {R{.filter = "BGColorShowUpFilter", .duration = 0.4}}),
        animationText(latin, font::comfortaaBold, SegType::all,
                      {R{.filter = "AfterTextFilter", .start = 0.3, .duration = 0.6}},
                      {R{.filter = "BGColorShowDownFilter", .duration = 0.4}}),
    };
    return {
        QVariantMap{{"category", QString::fromUtf8(QT_TRANSLATE_NOOP("Catalogue", "أساسي"))},
                    {"templates", textAnimationTemplates(basic)}},
        QVariantMap{{"category", QString::fromUtf8(QT_TRANSLATE_NOOP("Catalogue", "توهج"))},
                    {"templates", textAnimationTemplates(glow)}},
        QVariantMap{{"category", QString::fromUtf8(QT_TRANSLATE_NOOP("Catalogue", "صناديق"))},
                    {"templates", textAnimationTemplates(boxes)}},
    };
}

QVariantList stickerCategories() {
    // One list per title, indexed directly by a design's category, so each category number must be
    // below the number of titles. A category without stickers still appears, with an empty list.
    QList<QVariantList> items(stickerCategoryTitles().size());
    for (const auto& design : stickerDesigns()) {
        Sticker s{.movie = design.movie,
                  .record = {.filter = design.filter},
                  .scale = 0.25,
                  .posX = 0,
                  .posY = 0,
                  .at = 0,
                  .duration = 5,
                  .enterScale = 0.6};
        // The other filters get neither gradient nor colour here, so their stickers keep the
        // layer's default colour.
        if (design.filter == "StickerGradientFilter") s.gradient = {"#ffd86b", "#d4af37"};
        items[design.category].append(sticker(s, 100)->toDictionary());
    }
    QVariantList out;
    for (int i = 0; i < items.size(); ++i)
        out.append(QVariantMap{{"category", stickerCategoryTitles()[i]}, {"items", items[i]}});
    return out;
}

// Makes one preset per sticker animation, all shown on the same star.
QVariantList stickerAnimationCategories() {
    // Each preset carries its motion twice: the transform's offset state and the filter.
    struct Enter {
        double x, y, scale, angle;
    };
    // Paired by position with stickerAnimations(): entry i must describe the same motion as
    // animation i. There are 11 rows, so an animation added there needs a row here at the same
    // place, or the loop would read past the end.
    const Enter enters[] = {{1.4, 0, 1, 0},  {-1.4, 0, 1, 0},     {0, 1.4, 1, 0},   {0, -1.4, 1, 0},
                            {0, 0, 0, 0},    {0, 0, 0, -3.14159}, {-0.5, 0, 1, 0},  {0.5, 0, 1, 0},
                            {0, -0.5, 1, 0}, {0, 0.5, 1, 0},      {0, -0.1, 0.8, 0}};
    QVariantList presets;
    const auto& animations = stickerAnimations();
    for (int i = 0; i < int(animations.size()); ++i) {
        Sticker s{.movie = "st_misc_star.mp4",
                  .record = {.filter = animations[i].filter, .duration = 1.0},
                  .scale = 0.25,
                  .posX = 0,
                  .posY = 0,
                  .at = 0,
                  .duration = 5,
                  .enterScale = enters[i].scale,
                  .enterX = enters[i].x,
                  .enterY = enters[i].y};
        auto layer = sticker(s, 100);
        // Must follow the sticker() call, which sets 0.8 s and uses the movie as thumbnail. The
        // transform has to last as long as the filter record above, 1 s, for the two forms of the
        // motion to agree. The angle is set directly because Sticker has no member for it.
        layer->transInfo->duration = 1.0;
        layer->transInfo->offsetRotateZ = enters[i].angle;
        layer->thumb = animations[i].preview;
        presets.append(layer->toDictionary());
    }
    return {QVariantMap{{"category", QString::fromUtf8(QT_TRANSLATE_NOOP("Catalogue", "حركات"))},
                        {"templates", presets}}};
}

}  // namespace content
