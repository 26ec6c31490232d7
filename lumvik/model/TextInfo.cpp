/*
 * Converts a text layer to and from its dictionary form, builds the animated segments cut from its
 * raster, and controls when a raster already drawn may be reused. A cut begins with clearSegments,
 * which saves the neon staggers, and then makeSegmentContents and makeSegmentBackgrounds append
 * fresh records copied from the filter group. For drawing away from the layer, drawingCopy takes a
 * fitted copy and its form, and takeDrawing accepts the result only while the layer's form, canvas
 * and share still match. The comparisons rest on drawnForm, which leaves the segments out, so
 * segments are compared by pointer instead.
 */
#include "lumvik/model/TextInfo.h"

#include <algorithm>
#include <cmath>

#include <QRandomGenerator>

namespace lumvik {

QString toString(SegType type) {
    switch (type) {
        case SegType::line:
            return QStringLiteral("line");
        case SegType::word:
            return QStringLiteral("word");
        case SegType::all:
            return QStringLiteral("all");
        case SegType::char_:
            break;
    }
    // Reached by char_ and by any value outside the enumerators, so the result is never empty.
    return QStringLiteral("char");
}

QString toString(AlignmentType type) {
    switch (type) {
        case AlignmentType::center:
            return QStringLiteral("center");
        case AlignmentType::right:
            return QStringLiteral("right");
        case AlignmentType::left:
            break;
    }
    return QStringLiteral("left");
}

SegType segTypeFromString(const QString& name) {
    if (name == QLatin1String("line")) return SegType::line;
    if (name == QLatin1String("word")) return SegType::word;
    if (name == QLatin1String("all")) return SegType::all;
    return SegType::char_;
}

AlignmentType alignmentTypeFromString(const QString& name) {
    if (name == QLatin1String("center")) return AlignmentType::center;
    if (name == QLatin1String("right")) return AlignmentType::right;
    return AlignmentType::left;
}

// Uses new because the constructor is protected, which std::make_shared could not reach.
std::shared_ptr<TextInfo> TextInfo::initWithDictionary(const Dictionary& map) {
    std::shared_ptr<TextInfo> layer(new TextInfo());
    layer->fromDictionary(map);
    return layer;
}

// Counts separators plus one, so a trailing line feed adds an empty last line: "a\n" has 2 lines.
int TextInfo::lineCount() const {
    return int(text.count(QLatin1Char('\n'))) + 1;
}

// Cuts to maxTextLength UTF-16 units, or one fewer when the last kept unit would be the first half
// of a pair: with a high surrogate at index 9999 the result has 9999 units.
QString TextInfo::cappedText(const QString& text) {
    if (text.size() <= maxTextLength) return text;
    // Never half of a surrogate pair.
    const bool splitsPair = text.at(maxTextLength - 1).isHighSurrogate();
    return text.left(maxTextLength - (splitsPair ? 1 : 0));
}

double TextInfo::clampedLineHeight(double h) {
    // std::clamp would hand a NaN straight back, since its comparisons with the limits are false.
    // The float literal widened to double equals the default that fromDictionary uses.
    if (std::isnan(h)) return double(0.1f);
    return std::clamp(h, minLineHeight, maxLineHeight);
}

void TextInfo::setLineHeight(double h) {
    textLineHeight = clampedLineHeight(h);
    transInfo->scale = lineCount() * textLineHeight;
}

void TextInfo::scaleBy(bool, double factor) {
    // Going through setLineHeight keeps the pinched value within the limits and the layer's scale
    // in step with it.
    setLineHeight(textLineHeight * factor);
}

void TextInfo::copyStyle(const TextInfo& other) {
    segUnit = other.segUnit;
    isNeon = other.isNeon;
    // Copied through the dictionary form rather than by assigning the pointer, so this layer keeps
    // its own record object and later changes to one text's record do not reach the other's.
    filterInfo->fromDictionary(other.filterInfo->toDictionary());
    filterGroup.fromDictionaries(other.filterGroup.toDictionaries());
    // These were made from the previous group's background records; contents stay as they are
    // until the next cut.
    bgFilters.clear();
}

namespace {

const QString kNeonFilter = QStringLiteral("TextNeonFilter");
constexpr int kNeonStaggers = 5;  // a neon segment starts 0 to 4 offset times late

}  // namespace

// Recovers each neon segment's stagger from its start time, as no field stores it, and only then
// empties the lists. Contents lie in group order, one per base record for each segment, so place
// modulo group size finds the record a content was copied from.
void TextInfo::clearSegments() {
    keptStaggers_.clear();
    const auto& group = filterGroup.baseArray;
    for (qsizetype at = 0; !group.isEmpty() && at < contents.size(); ++at) {
        const FilterInfoPtr& base = group[at % group.size()];
        const ContentInfoPtr& content = contents[at];
        // The negated comparison also rejects a NaN offset time, and a zero one would divide by
        // zero below.
        if (!base || base->filterName != kNeonFilter || !(base->offsetTime > 0) || !content ||
            !content->filterInfo || content->filterInfo->filterName != kNeonFilter)
            continue;
        // Reverses the shift made in makeSegmentContents: a base start of 1.0, an offset time of
        // 0.1 and a segment start of 1.3 give 3.
        const double n = (content->filterInfo->start - base->start) / base->offsetTime;
        const long rounded = std::lround(n);
        // The tolerance absorbs rounding in the stored times. A start that is no whole number of
        // steps from the base, or outside 0 to 4, is not kept, and the next cut picks a new
        // stagger.
        if (std::abs(n - double(rounded)) < 1e-3 && rounded >= 0 && rounded < kNeonStaggers)
            keptStaggers_.insert(at, int(rounded));
    }
    contents.clear();
    bgFilters.clear();
    segmentForms_.clear();
}

// Appends to contents, so a cut must call clearSegments first and then go through the segments in
// the same order each time; otherwise the kept staggers land on other segments. The group's
// records are copied, never altered. ch and dh must not be zero, as both are divisors.
void TextInfo::makeSegmentContents(int index, double x, double y, double w, double h, double s,
                                   double cw, double ch, double dw, double dh) {
    for (const auto& groupRecord : filterGroup.baseArray) {
        // Taken before addContent appends, so it is the new content's own place, the key
        // clearSegments stores staggers under.
        const qsizetype at = contents.size();
        auto content = addContent(ContentType::photo, textureName);
        auto record = groupRecord->copy();
        content->filterInfo = record;
        int n = index;
        // Neon segments flicker on in a random order rather than one after another; the order is
        // drawn once and kept through later cuts and the stored form.
        if (record->filterName == kNeonFilter) {
            // A kept stagger wins, then the replaceable source, then the global generator, whose
            // bound is exclusive and so gives 0 to 4.
            const auto kept = keptStaggers_.constFind(at);
            n = kept != keptStaggers_.cend() ? *kept
                : neonStagger                ? neonStagger()
                                             : int(QRandomGenerator::global()->bounded(kNeonStaggers));
        }
        // With an offset time of 0.05, index 4 starts 0.2 later than the group's record.
        record->start += record->offsetTime * n;
        record->uvLeft = x;
        record->uvRight = x + w;
        // The window is measured downwards, so its lower edge y + h becomes uvTop and its upper
        // edge y becomes uvBottom.
        record->uvTop = y + h;
        record->uvBottom = y;
        record->setColorHex(QStringLiteral("textColor"), textColor);
        record->setFloat(QStringLiteral("opacity"), opacity);

        TransInfo& t = *content->subTransInfo;
        // Centre of the window, moved from 0..1 with y down to -1..1 with y up: x = 0.5, w = 0.5
        // gives posX 0.5, and y = 0, h = 0.5 gives posY 0.5.
        t.posX = 2 * x + w - 1;
        t.posY = 1 - 2 * y - h;
        t.offsetPosX = record->offsetX;
        t.offsetPosY = record->offsetY;
        t.scale = s;
        t.offsetScale = record->offsetScale;
        t.rotateX = t.rotateY = t.rotateZ = 0;
        t.offsetRotateX = record->offsetAngleX;
        t.offsetRotateY = record->offsetAngleY;
        t.offsetRotateZ = record->offsetAngleZ;
        t.contentSize = QSizeF(cw, ch);
        t.aspectIn = cw / ch;
        t.destSize = QSizeF(dw, dh);
        t.aspectOut = dw / dh;
    }
}

// Shifts starts by the plain segment index, with no neon stagger, and appends to bgFilters, which
// clearSegments must have emptied before a new cut.
void TextInfo::makeSegmentBackgrounds(int index, double x, double y, double w, double h) {
    for (const auto& groupRecord : filterGroup.baseBGArray) {
        auto record = groupRecord->copy();
        record->start += record->offsetTime * index;
        record->setFloat(QStringLiteral("left"), float(x));
        record->setFloat(QStringLiteral("right"), float(x + w));
        record->setFloat(QStringLiteral("top"), float(y + h));
        record->setFloat(QStringLiteral("bottom"), float(y));
        record->setColorHex(QStringLiteral("bgColor"), textBGColor);
        bgFilters.append(record);
    }
}

Dictionary TextInfo::toDictionary() const {
    DictionaryList segments;
    segments.reserve(contents.size());
    for (qsizetype i = 0; i < contents.size(); ++i) {
        const ContentInfoPtr& content = contents[i];
        // A kept form counts only for the same segment object at the same place with unchanged
        // values; a replaced, moved or edited segment is encoded afresh.
        if (i < segmentForms_.size() && segmentForms_[i].segment == content &&
            segmentForms_[i].values == content->storedValues())
            segments.append(segmentForms_[i].form);
        else
            segments.append(content->toDictionary());
    }
    Dictionary form = drawnForm();
    form.insert(QStringLiteral("contents"), segments);
    return form;
}

// Must run after contents are final, since the forms are matched by place.
void TextInfo::keepSegmentForms() {
    segmentForms_.clear();
    segmentForms_.reserve(contents.size());
    for (const ContentInfoPtr& content : contents)
        segmentForms_.append({content, content->storedValues(), content->toDictionary()});
}

Dictionary TextInfo::drawnForm() const {
    return mergeDictionaries(ownForm(), formWithoutContents());
}

// Each key here is read back by fromDictionary under the same name, so a field added to one must
// be added to the other. textureName is not written: it is recovered from the first segment's
// fileName.
Dictionary TextInfo::ownForm() const {
    return {
        {QStringLiteral("segType"), toString(segUnit)},
        {QStringLiteral("alignment"), toString(alignment)},
        {QStringLiteral("text"), text},
        {QStringLiteral("textFont"), textFont},
        {QStringLiteral("textColor"), textColor},
        {QStringLiteral("textBGColor"), textBGColor},
        {QStringLiteral("textStrokeColor"), textStrokeColor},
        {QStringLiteral("textLR"), textFromInt(textLR)},
        {QStringLiteral("isNeon"), textFromInt(isNeon)},
        {QStringLiteral("textStrokeWidth"), textFromDouble(textStrokeWidth)},
        {QStringLiteral("textShadowColor"), textShadowColor},
        {QStringLiteral("textShadowX"), textFromDouble(textShadowX)},
        {QStringLiteral("textShadowY"), textFromDouble(textShadowY)},
        {QStringLiteral("textPattern"), textPattern},
        {QStringLiteral("textLineHeight"), textFromDouble(textLineHeight)},
        // The paddings are read from templates; writing them keeps them through saves and undo.
        {QStringLiteral("topPadding"), textFromDouble(topPadding)},
        {QStringLiteral("leftPadding"), textFromDouble(leftPadding)},
        {QStringLiteral("rightPadding"), textFromDouble(rightPadding)},
    };
}

void TextInfo::fromDictionary(const Dictionary& map) {
    // Comes first, because the texture name and the kept segment forms further down are taken from
    // contents.
    BaseInfo::fromDictionary(map);
    mediaType = MediaType::text;
    const QString white = QStringLiteral("#ffffff");
    segUnit = segTypeFromString(dictString(map, QStringLiteral("segType"), QStringLiteral("char")));
    alignment = alignmentTypeFromString(
        dictString(map, QStringLiteral("alignment"), QStringLiteral("left")));
    text = cappedText(dictString(map, QStringLiteral("text"), QString()));
    textFont = dictString(map, QStringLiteral("textFont"), QStringLiteral("Arial"));
    textColor = dictString(map, QStringLiteral("textColor"), white);
    textBGColor = dictString(map, QStringLiteral("textBGColor"), QStringLiteral("#f0f0f0"));
    textStrokeColor = dictString(map, QStringLiteral("textStrokeColor"), white);
    textLR = dictInt(map, QStringLiteral("textLR"), 1);
    isNeon = dictInt(map, QStringLiteral("isNeon"), 0);
    textStrokeWidth = dictDouble(map, QStringLiteral("textStrokeWidth"), 0);
    textShadowColor = dictString(map, QStringLiteral("textShadowColor"), white);
    textShadowX = dictDouble(map, QStringLiteral("textShadowX"), 0);
    textShadowY = dictDouble(map, QStringLiteral("textShadowY"), 0);
    textPattern = dictString(map, QStringLiteral("textPattern"), QString());
    // Assigned directly rather than through setLineHeight, so this line leaves transInfo->scale
    // alone.
    textLineHeight = clampedLineHeight(dictDouble(map, QStringLiteral("textLineHeight"), 0.1f));
    topPadding = dictDouble(map, QStringLiteral("topPadding"), 0);
    leftPadding = dictDouble(map, QStringLiteral("leftPadding"), 0);
    rightPadding = dictDouble(map, QStringLiteral("rightPadding"), 0);
    // The segments carry the animation records; the assembled text is drawn plainly.
    filterInfo = FilterInfo::initWithDictionary({});
    // The raster keeps the name its stored segments show (see renderTexture); a layer stored
    // without any has the model's placeholder content, which names no raster.
    if (!map.value(QStringLiteral("contents")).toList().isEmpty() && !contents.isEmpty() &&
        contents.first() && !contents.first()->fileName.isEmpty())
        textureName = contents.first()->fileName;
    // Read once here, so that the first comparison with the history (the snapshot made from
    // this reading) does not encode every letter again while the project is locked.
    keepSegmentForms();
}

// The canvas height must not be zero, as it divides the width.
void TextInfo::fitToCanvas(QSizeF canvas, double share) {
    transInfo->destSize = canvas;
    transInfo->aspectOut = canvas.width() / canvas.height();
    // The raster need be no finer than this canvas shows it, nor hold lines it never shows.
    rasterCanvas = canvas;
    rasterShare = share;
}

// Without an image the previous raster is dropped too, so a failed drawing leaves nothing to
// reuse. Call it once the new contents are in place, because it records the layer as it stands.
void TextInfo::keepRendered(const std::optional<QImage>& image) {
    rendered_.reset();
    if (image)
        rendered_ = RenderedTexture{drawnForm(), contents, rasterCanvas, rasterShare, *image};
}

// The member-wise copy still points at this layer's transform and filter records, so those are
// replaced by copies before anything is written to them.
std::shared_ptr<TextInfo> TextInfo::drawingCopy(QSizeF canvas, double share) const {
    std::shared_ptr<TextInfo> copy(new TextInfo(*this));
    copy->transInfo = std::make_shared<TransInfo>(*transInfo);
    for (QList<FilterInfoPtr>* records : {&copy->filterGroup.baseArray,
                                          &copy->filterGroup.baseBGArray})
        for (FilterInfoPtr& record : *records)
            if (record) record = record->copy();
    // Fitted before the comparison, so that the raster is judged against the requested canvas and
    // share; this layer itself stays unfitted.
    copy->fitToCanvas(canvas, share);
    // The segment lists compare by pointer, so a new cut fails the test even with equal values.
    // The form, the costliest to build, is compared last.
    if (copy->rendered_ && copy->rendered_->canvas == copy->rasterCanvas &&
        copy->rendered_->share == copy->rasterShare && copy->rendered_->segments == contents &&
        copy->rendered_->form == copy->drawnForm())
        return nullptr;
    copy->rendered_.reset();
    // Recorded after fitting but before any drawing changes the copy, so it describes what the
    // drawing started from.
    copy->copiedFrom_ = copy->drawnForm();
    // The staggers are read here, under the lock: the segments are the layer's own.
    copy->clearSegments();
    return copy;
}

// False when either side was not made by drawingCopy, as only that sets copiedFrom_.
bool TextInfo::copiesSameForm(const TextInfo& other) const {
    return copiedFrom_ && other.copiedFrom_ && rasterCanvas == other.rasterCanvas &&
           rasterShare == other.rasterShare && *copiedFrom_ == *other.copiedFrom_;
}

// This layer must already be fitted to the same canvas and share as the copy, or the drawing is
// refused. All checks come before the first assignment, so a refusal leaves the layer untouched.
bool TextInfo::takeDrawing(TextInfo& drawn, const std::optional<QImage>& image) {
    if (!drawn.copiedFrom_ || drawn.rasterCanvas != rasterCanvas ||
        drawn.rasterShare != rasterShare || *drawn.copiedFrom_ != drawnForm())
        return false;
    transInfo->scale = drawn.transInfo->scale;
    transInfo->contentSize = drawn.transInfo->contentSize;
    transInfo->aspectIn = drawn.transInfo->aspectIn;
    rasterRows = drawn.rasterRows;
    textureName = drawn.textureName;
    contents = drawn.contents;
    bgFilters = drawn.bgFilters;
    keptStaggers_ = drawn.keptStaggers_;
    // Moved, so drawn gives up its kept forms, while its contents list stays and points at the
    // same segments as this layer's.
    segmentForms_ = std::move(drawn.segmentForms_);
    // Comes last so that the record holds the segments just taken; made earlier, it would hold the
    // old ones and never match.
    keepRendered(image);
    return true;
}

}  // namespace lumvik
