/*
 * Makes stored forms of projects filled with random but plausible layers, every value written as
 * text the way the model would store it. One seeded random source runs through all the projects in
 * turn, so the same seed, count and layer number give the same list, and a larger count only adds
 * projects at its end. Each layer maker fills a common layer description, has it turned into a
 * dictionary and, for text and music, merges in the fields of its own kind. The order of random
 * draws is therefore part of the result: adding, removing or moving one changes every value drawn
 * after it.
 */
#include "bench/ProjectGenerator.h"

#include <QRandomGenerator>
#include <array>
#include <cmath>

#include "lumvik/storedform/DictionaryForm.h"

namespace lumvik::bench {
namespace {

// The model keeps 32-bit precision in every number it reads, so a stored 64-bit field holds a
// widened float: write what it would write.
QString real(double value) {
    // So 0.1 is written as the double nearest to its 32-bit form, about 0.10000000149.
    return textFromDouble(double(float(value)));
}
// For fields stored with 32 bits, such as opacity, volume and margins: the text is made from the
// float itself, without widening it first.
QString single(double value) {
    return textFromFloat(float(value));
}

// One draw, with the same chance for each entry, so a name listed twice comes up twice as often.
// The array must not be empty.
template <size_t N>
QString pick(QRandomGenerator& rng, const std::array<const char*, N>& names) {
    return QString::fromUtf8(names[rng.bounded(quint32(N))]);
}

// One stored project, made layer by layer from the generator's random source.
class ProjectMaker {
  public:
    // Only a reference is kept, so the source must outlive the maker. Its state carries on from
    // one project to the next.
    explicit ProjectMaker(QRandomGenerator& rng) : rng_(rng) {}

    // Builds the layers first and the project's own fields after them. With 12 layers the cycle
    // starts again, giving 3 backgrounds and 4 texts. With none, the four lists are empty and the
    // other fields are still written.
    Dictionary make(qsizetype layers) {
        // Ten-layer cycle: 2 backgrounds, 3 texts, 2 masked overlays, 2 stickers, 1 music.
        enum Kind { background, text, overlay, sticker, music };
        static constexpr std::array<Kind, 10> cycle = {
            background, text, overlay, sticker, text, background, overlay, text, music, sticker};
        DictionaryList bgArray, mediaArray, textArray, musicArray;
        // Backgrounds follow one another without gaps: each one starts here and moves it to its
        // own end.
        double bgEnd = 0;
        // Stickers draw from the same counter, so ten layers use 0 to 6 across texts, overlays and
        // stickers. Backgrounds and music take no number and keep the default index of 100.
        qint64 stackIndex = 0;  // overlays and texts are stacked in the order they are made
        for (qsizetype i = 0; i < layers; ++i) {
            switch (cycle[size_t(i % qsizetype(cycle.size()))]) {
                case background:
                    bgArray.append(backgroundLayer(&bgEnd));
                    break;
                case overlay:
                    mediaArray.append(overlayLayer(stackIndex++));
                    break;
                case sticker:
                    mediaArray.append(stickerLayer(stackIndex++));
                    break;
                case text:
                    textArray.append(textLayer(stackIndex++));
                    break;
                case music:
                    musicArray.append(musicLayer());
                    break;
            }
        }
        // Entries in braces are evaluated from left to right, so the draws happen in the order
        // written. Reordering the fields here would change the generated values.
        return {
            {QStringLiteral("bgArray"), bgArray},
            {QStringLiteral("mediaArray"), mediaArray},
            {QStringLiteral("textArray"), textArray},
            {QStringLiteral("musicArray"), musicArray},
            {QStringLiteral("ratioIndex"), textFromInt(rng_.bounded(5))},
            {QStringLiteral("thumbVideo"), rng_.bounded(2)
                                               ? QStringLiteral("blank.mp4")
                                               : QStringLiteral("template_%1.mp4").arg(number(40))},
            {QStringLiteral("thumbImage"), timestampName(QStringLiteral("png"))},
            {QStringLiteral("createTime"), timestamp()},
        };
    }

  private:
    QRandomGenerator& rng_;

    double uniform(double low, double high) { return low + rng_.generateDouble() * (high - low); }
    // A value a person would pick (a whole or half second) or one left by a gesture.
    double roundedOrNot(double low, double high) {
        // Both draws are always made, whichever value is returned. Rounding goes to the nearest
        // half, so 2.3 becomes 2.5, and it can leave a narrow range: 0.15 drawn between 0.02 and
        // 0.2 becomes 0.
        const double value = uniform(low, high);
        return rng_.bounded(2) ? std::round(value * 2) / 2 : value;
    }
    // At least two digits, padded with zeros: 7 gives "07", while 150 from a limit of 200 keeps
    // its three.
    QString number(quint32 below) {
        return QStringLiteral("%1").arg(rng_.bounded(below), 2, 10, QLatin1Char('0'));
    }
    // Any 24-bit value as six lower-case hex digits. The padding keeps small ones at full length:
    // 255 gives "#0000ff".
    QString colour() {
        return QStringLiteral("#%1").arg(rng_.bounded(0x1000000u), 6, 16, QLatin1Char('0'));
    }
    QString timestamp() {
        // Upper bounds are exclusive: the month goes to 12, the hour from 1 to 12, and the day
        // stops at 28 so that it exists in every month.
        return QStringLiteral("2024-%1-%2-%3-%4-%5.%6")
            .arg(rng_.bounded(1, 13), 2, 10, QLatin1Char('0'))
            .arg(rng_.bounded(1, 29), 2, 10, QLatin1Char('0'))
            .arg(rng_.bounded(1, 13), 2, 10, QLatin1Char('0'))
            .arg(rng_.bounded(60), 2, 10, QLatin1Char('0'))
            .arg(rng_.bounded(60), 2, 10, QLatin1Char('0'))
            .arg(rng_.bounded(1000), 3, 10, QLatin1Char('0'));
    }
    QString timestampName(const QString& suffix) { return timestamp() + QLatin1Char('.') + suffix; }

    // Without placing, the layer keeps scale 1 at position 0 with no turn. Without animation, the
    // duration and offset scale are 1 and the other offsets 0. The output aspect is drawn in
    // either case.
    Dictionary transform(bool placed, bool animated) {
        // One placed transform in three is turned. An unplaced one makes no draw here, because the
        // second half of the test is then skipped.
        const bool turned = placed && rng_.bounded(3) == 0;
        return {
            {QStringLiteral("duration"), real(animated ? roundedOrNot(0.5, 2) : 1)},
            {QStringLiteral("scale"), real(placed ? uniform(0.2, 1.2) : 1)},
            {QStringLiteral("aspectIn"), real(placed ? uniform(0.5, 2) : 1)},
            {QStringLiteral("aspectOut"), real(rng_.bounded(2) ? 0.5625 : 1)},
            {QStringLiteral("rotateX"), real(0)},
            {QStringLiteral("rotateY"), real(0)},
            {QStringLiteral("rotateZ"), real(turned ? uniform(-0.8, 0.8) : 0)},
            {QStringLiteral("posX"), real(placed ? uniform(-0.7, 0.7) : 0)},
            {QStringLiteral("posY"), real(placed ? uniform(-0.7, 0.7) : 0)},
            {QStringLiteral("offsetScale"), real(animated ? uniform(0.5, 1.5) : 1)},
            {QStringLiteral("offsetRotateX"), real(0)},
            {QStringLiteral("offsetRotateY"), real(0)},
            {QStringLiteral("offsetRotateZ"), real(animated && turned ? uniform(-3.2, 3.2) : 0)},
            {QStringLiteral("offsetPosX"), real(animated ? uniform(-1, 1) : 0)},
            {QStringLiteral("offsetPosY"), real(animated ? uniform(-1, 1) : 0)},
            {QStringLiteral("leftMargin"), single(0)},
            {QStringLiteral("rightMargin"), single(0)},
            {QStringLiteral("topMargin"), single(0)},
            {QStringLiteral("bottomMargin"), single(0)},
        };
    }

    // The defaults describe a record that changes nothing: no shift or turn, scale 1, one second
    // from the start, no mask. Makers set only what differs.
    struct Record {
        QString filter;
        QString maskFrame, maskEffect;
        double maskDuration = 1, start = 0, duration = 1, offsetTime = 0;
        double offsetX = 0, offsetY = 0, offsetScale = 1, offsetAngleZ = 0;
    };

    // Makes no draws, so it can be called at any point without disturbing the random sequence.
    static Dictionary recordForm(const Record& r) {
        return {
            {QStringLiteral("filter"), r.filter},
            {QStringLiteral("maskFrame"), r.maskFrame},
            {QStringLiteral("maskEffect"), r.maskEffect},
            {QStringLiteral("maskDuration"), real(r.maskDuration)},
            {QStringLiteral("start"), real(r.start)},
            {QStringLiteral("duration"), real(r.duration)},
            {QStringLiteral("offsetTime"), real(r.offsetTime)},
            {QStringLiteral("offsetX"), real(r.offsetX)},
            {QStringLiteral("offsetY"), real(r.offsetY)},
            {QStringLiteral("offsetScale"), real(r.offsetScale)},
            {QStringLiteral("offsetAngleX"), real(0)},
            {QStringLiteral("offsetAngleY"), real(0)},
            {QStringLiteral("offsetAngleZ"), real(r.offsetAngleZ)},
        };
    }

    // Unlike the effect maker below, this uses no random values: music layers take their records
    // from here, with start 0 and duration 1.
    static Record plainRecord() {
        Record r;
        r.filter = QStringLiteral("NormalFilter");
        return r;
    }

    // Sets only the name and timing. Mask and offset fields stay at their defaults until the
    // overlay and text makers fill them in.
    Record effect(const QString& filter) {
        Record r;
        r.filter = filter;
        r.start = roundedOrNot(0, 2);
        r.duration = roundedOrNot(0.3, 1.5);
        return r;
    }

    // For a photo, the start, the duration and the mute flag are fixed without a draw, so the kind
    // of content also decides how far the random source advances. The content's own transform is
    // never animated.
    Dictionary content(bool video, const QString& fileName, const Dictionary& record, bool placed) {
        return {
            {QStringLiteral("contentType"),
             video ? QStringLiteral("video") : QStringLiteral("photo")},
            {QStringLiteral("fileName"), fileName},
            // A photo's used stretch is always the whole unit second.
            {QStringLiteral("assetStart"), real(video ? roundedOrNot(0, 4) : 0)},
            {QStringLiteral("assetDuration"), real(video ? roundedOrNot(2, 15) : 1)},
            {QStringLiteral("mute"), textFromBool(video && rng_.bounded(2))},
            {QStringLiteral("subTransInfo"), transform(placed, false)},
            {QStringLiteral("filterInfo"), record},
        };
    }

    DictionaryList mediaContents(int count) {
        // The plain look is listed twice and so is chosen in 2 of 5 cases.
        static constexpr std::array looks = {"NormalFilter", "NormalFilter", "SimpleFade",
                                             "GlitchFilter1", "SimpleShowRightFilter"};
        DictionaryList list;
        for (int i = 0; i < count; ++i) {
            // One draw per statement: argument order is unspecified, the list must not vary.
            const bool video = rng_.bounded(3) == 0;
            const QString name =
                timestampName(video ? QStringLiteral("mp4") : QStringLiteral("jpg"));
            const Dictionary record = recordForm(effect(pick(rng_, looks)));
            const bool placed = rng_.bounded(2);
            list.append(content(video, name, record, placed));
        }
        return list;
    }

    struct Base {
        QString mediaType;
        double atTime = 0, duration = 5;
        // The index of 100 is what background and music layers end up with, as they never set
        // their own.
        qint64 layerIndex = 100, maxContent = 1, minContent = 1;
        // The three gradient colours copy the background colour at construction, in declaration
        // order, so it must be declared before them. Setting it later does not carry over: a text
        // layer with its own background colour still has "#000000" in the other three.
        QString bgColor = QStringLiteral("#000000"), startColor = bgColor, middleColor = bgColor,
                endColor = bgColor;
        double opacity = 1;
        Dictionary transInfo;
        DictionaryList filterGroup;
        QString thumb = QStringLiteral("blank.mp4");
        DictionaryList contents;
    };

    // Copies the description as it stands, so every field must be set before the call. It makes no
    // draws.
    static Dictionary layerForm(const Base& b) {
        return {
            {QStringLiteral("mediaType"), b.mediaType},
            {QStringLiteral("atTime"), real(b.atTime)},
            {QStringLiteral("duration"), real(b.duration)},
            {QStringLiteral("maxContent"), textFromInt(b.maxContent)},
            {QStringLiteral("minContent"), textFromInt(b.minContent)},
            {QStringLiteral("bgColor"), b.bgColor},
            {QStringLiteral("startColor"), b.startColor},
            {QStringLiteral("middleColor"), b.middleColor},
            {QStringLiteral("endColor"), b.endColor},
            {QStringLiteral("opacity"), single(b.opacity)},
            {QStringLiteral("layerIndex"), textFromInt(b.layerIndex)},
            {QStringLiteral("transInfo"), b.transInfo},
            {QStringLiteral("filterGroup"), b.filterGroup},
            {QStringLiteral("thumb"), b.thumb},
            {QStringLiteral("contents"), b.contents},
        };
    }

    Dictionary backgroundLayer(double* end) {
        static constexpr std::array looks = {"NormalFilter", "SimpleFade", "RainFilter",
                                             "GlitchFilter0"};
        Base b;
        b.mediaType = QStringLiteral("bg");
        b.atTime = *end;
        // The end is added up from 32-bit values, as a reader of the stored form would see them,
        // so the next start follows what was written and not the finer drawn numbers. Durations of
        // 3.5 and 7 put the third background at 10.5.
        b.duration = roundedOrNot(3, 12);
        *end = double(float(b.atTime)) + double(float(b.duration));
        // A fixed limit of three, while the contents number one to three, since the upper bound of
        // the draw is exclusive.
        b.maxContent = 3;
        b.contents = mediaContents(int(rng_.bounded(1, 4)));
        b.transInfo = transform(false, false);
        b.filterGroup = {recordForm(effect(pick(rng_, looks)))};
        return layerForm(b);
    }

    Dictionary overlayLayer(qint64 stackIndex) {
        static constexpr std::array masks = {"RedGreenMaskFilter", "RedMaskFilter",
                                             "GreenMaskFilter", "BWMaskFilter", "BlackMaskFilter"};
        Base b;
        b.mediaType = QStringLiteral("overlay");
        b.atTime = roundedOrNot(0, 20);
        b.duration = roundedOrNot(2, 10);
        b.layerIndex = stackIndex;
        // One or two contents, and the limit is set to exactly that number, so an overlay is made
        // full.
        const int count = int(rng_.bounded(1, 3));
        b.maxContent = count;
        b.contents = mediaContents(count);
        b.transInfo = transform(true, rng_.bounded(2));
        // Drawn once and used for both names, so the mask's picture and clip belong together, as
        // in "mask_07.png" and "mask_07.mp4".
        const QString mask = QStringLiteral("mask_%1").arg(number(60));
        Record r = effect(pick(rng_, masks));
        r.maskFrame = mask + QStringLiteral(".png");
        r.maskEffect = mask + QStringLiteral(".mp4");
        r.maskDuration = roundedOrNot(1, 6);
        // The mask record comes first. Half of the overlays get a plain fade after it, which
        // carries no mask files.
        b.filterGroup = {recordForm(r)};
        if (rng_.bounded(2)) b.filterGroup.append(recordForm(effect(QStringLiteral("SimpleFade"))));
        // Two overlays in three are fully opaque, and the rest lie between 0.3 and 1.
        b.opacity = rng_.bounded(3) ? 1 : uniform(0.3, 1);
        return layerForm(b);
    }

    Dictionary stickerLayer(qint64 stackIndex) {
        static constexpr std::array looks = {"StickerAnimFilter", "StickerAnimRightFilter",
                                             "StickerAnimCenter1Filter", "StickerNormalFilter",
                                             "StickerGradientFilter"};
        Base b;
        b.mediaType = QStringLiteral("sticker");
        b.atTime = roundedOrNot(0, 20);
        b.duration = roundedOrNot(1, 6);
        b.layerIndex = stackIndex;
        // The thumbnail clip and the single photo content share this name and differ only in their
        // suffix.
        const QString name = QStringLiteral("sticker_%1").arg(number(200));
        b.thumb = name + QStringLiteral(".mp4");
        b.contents = {content(false, name + QStringLiteral(".png"),
                              recordForm(effect(QStringLiteral("NormalFilter"))), false)};
        b.transInfo = transform(true, true);
        b.filterGroup = {recordForm(effect(pick(rng_, looks)))};
        // Three separate draws, so a sticker has a real gradient, where the other layers leave
        // these colours at black.
        b.startColor = colour();
        b.middleColor = colour();
        b.endColor = colour();
        return layerForm(b);
    }

    Dictionary textLayer(qint64 stackIndex) {
        static constexpr std::array phrases = {"Happy birthday",
                                               "Summer\nin the city",
                                               "Our trip to the mountains",
                                               "SALE -50%",
                                               "Merry Christmas\n& a happy new year",
                                               "Welcome home"};
        static constexpr std::array effects = {
            "TextSimpleFade", "TextWaveFilter",   "TextNeonFilter", "TextGlitch18",
            "TextGlitchRGB",  "TextNormalFilter", "AfterTextFilter"};
        static constexpr std::array backs = {"BGColorShowRightFilter", "BGColorShowLeftFilter",
                                             "BGColorShowUpFilter", "BGColorShowDownFilter"};
        static constexpr std::array fonts = {"Arial", "DejaVu Sans", "DejaVu Serif Bold",
                                             "Georgia-Italic"};
        static constexpr std::array segments = {"char", "word", "line", "all"};
        static constexpr std::array alignments = {"left", "center", "right"};

        Base b;
        b.mediaType = QStringLiteral("text");
        b.atTime = roundedOrNot(0, 20);
        b.duration = roundedOrNot(2, 8);
        b.layerIndex = stackIndex;
        b.bgColor = colour();
        b.transInfo = transform(true, false);

        // Effect records first, background records last: the order the model keeps them in.
        QList<Record> records;
        // The starting value is drawn once, so there are one to three effect records. The loop for
        // the background records below works the same way and gives one or two.
        for (int i = int(rng_.bounded(1, 4)); i > 0; --i) {
            Record r = effect(pick(rng_, effects));
            // The delay between one segment and the next for this effect. Whenever the draw is
            // rounded to a half second it comes out as 0, and then all segments start together.
            r.offsetTime = roundedOrNot(0.02, 0.2);
            r.offsetX = uniform(-0.5, 0.5);
            r.offsetY = uniform(-0.5, 0.5);
            r.offsetScale = uniform(0.5, 2);
            r.offsetAngleZ = rng_.bounded(2) ? uniform(-1.6, 1.6) : 0;
            records.append(r);
        }
        // Taken before the background records are appended: the contents below are made from the
        // effect records only.
        const qsizetype effectCount = records.size();
        for (int i = int(rng_.bounded(1, 3)); i > 0; --i) records.append(effect(pick(rng_, backs)));
        for (const Record& r : records) b.filterGroup.append(recordForm(r));

        // One content per segment and effect record, each with its record's start shifted.
        const QString texture = timestampName(QStringLiteral("png"));
        const int segmentCount = int(rng_.bounded(1, 5));
        // Contents are grouped by segment: with 3 effects, segment s and effect e land at position
        // 3s + e. Two segments then give 6 contents.
        for (int s = 0; s < segmentCount; ++s) {
            for (qsizetype e = 0; e < effectCount; ++e) {
                // A copy, because the record already written to the filter group must keep its
                // unshifted start.
                Record r = records[e];
                // A start of 1.5 with an offset of 0.1 becomes 1.7 for the third segment, where s
                // is 2. Both parts are cut to 32 bits first, to match the values stored in the
                // filter group.
                r.start = double(float(r.start)) + double(float(r.offsetTime)) * s;
                b.contents.append(content(false, texture, recordForm(r), true));
            }
        }

        Dictionary form = layerForm(b);
        // Draws run from top to bottom here too, after all those for the contents. Three texts in
        // four have the left-to-right field at 1, and one in four each is neon or has a pattern;
        // without a pattern the name is an empty string.
        const Dictionary own = {
            {QStringLiteral("segType"), pick(rng_, segments)},
            {QStringLiteral("alignment"), pick(rng_, alignments)},
            {QStringLiteral("text"), pick(rng_, phrases)},
            {QStringLiteral("textFont"), pick(rng_, fonts)},
            {QStringLiteral("textColor"), colour()},
            {QStringLiteral("textBGColor"), colour()},
            {QStringLiteral("textStrokeColor"), colour()},
            {QStringLiteral("textLR"), textFromInt(rng_.bounded(4) ? 1 : 0)},
            {QStringLiteral("isNeon"), textFromInt(rng_.bounded(4) ? 0 : 1)},
            {QStringLiteral("textStrokeWidth"), real(rng_.bounded(2) ? 0 : uniform(1, 6))},
            {QStringLiteral("textShadowColor"), colour()},
            {QStringLiteral("textShadowX"), real(rng_.bounded(2) ? 0 : uniform(-4, 4))},
            {QStringLiteral("textShadowY"), real(rng_.bounded(2) ? 0 : uniform(-4, 4))},
            {QStringLiteral("textPattern"),
             rng_.bounded(4) ? QString() : QStringLiteral("pattern_%1.png").arg(number(12))},
            {QStringLiteral("textLineHeight"), real(uniform(0.05, 0.15))},
            {QStringLiteral("topPadding"), real(rng_.bounded(2) ? 0 : uniform(0, 20))},
            {QStringLiteral("leftPadding"), real(rng_.bounded(2) ? 0 : uniform(0, 20))},
            {QStringLiteral("rightPadding"), real(rng_.bounded(2) ? 0 : uniform(0, 20))},
        };
        // The two dictionaries share no key at this level, so it does not matter which would win.
        // A new field should keep to a name the common layer form does not use.
        return mergeDictionaries(own, form);
    }

    // The start time is never set, so music begins at 0, and the index stays at its default.
    Dictionary musicLayer() {
        Base b;
        b.mediaType = QStringLiteral("music");
        b.duration = roundedOrNot(10, 60);
        b.transInfo = transform(false, false);
        b.filterGroup = {recordForm(plainRecord())};
        // A music layer is made with one empty photo content, as a new layer has.
        b.contents = {
            content(false, QStringLiteral("black.jpg"), recordForm(plainRecord()), false)};
        Dictionary form = layerForm(b);
        // One name serves as both the title and the content file, so the two always agree.
        const QString file = QStringLiteral("music_%1.m4a").arg(number(30));
        const Dictionary own = {
            {QStringLiteral("volume"), single(rng_.bounded(2) ? 1 : uniform(0.2, 1))},
            {QStringLiteral("title"), file},
            {QStringLiteral("contentFile"), file},
            {QStringLiteral("assetDuration"), real(uniform(30, 240))},
            {QStringLiteral("trimStart"), real(rng_.bounded(2) ? 0 : uniform(0, 20))},
        };
        // The asset duration in the common form sits inside the content, one level down, so it
        // does not clash with the music layer's own field of that name.
        return mergeDictionaries(own, form);
    }
};

}  // namespace

// The random source is declared before the maker that refers to it and lives as long as the loop.
// A count of 0 gives an empty list.
QVariantList makeProjectForms(qsizetype count, qsizetype layers, quint32 seed) {
    QRandomGenerator rng(seed);
    ProjectMaker maker(rng);
    QVariantList list;
    list.reserve(count);
    for (qsizetype i = 0; i < count; ++i) list.append(maker.make(layers));
    return list;
}

}  // namespace lumvik::bench
