/*
 * Turns a layer's stored form into live records, lets edits change them, and works out per frame
 * what is to be drawn. Edits of colour and filter write both the layer's own fields, which go into
 * the stored form, and the current filter record, which draws. Gestures go through one choice of
 * transform, so the kind of layer decides in a single place what moves. The per-frame step writes
 * into those same shared records, so its result holds only until the next frame is worked out.
 */
#include "lumvik/model/BaseInfo.h"

#include <QImageReader>

#include "lumvik/global/Global.h"
#include "platform/foundation/RegularFile.h"

namespace lumvik {

// A hidden layer, or a time outside the window, returns before anything is written, so the records
// keep the values of the last drawn frame. The window is half open: a text with atTime 3 and
// duration 5 shows at 7.99 but not at 8. Kinds other than text and sticker have no end here.
BaseInfo::Active BaseInfo::activeFilters(double t) {
    Active active;
    if (hidden) return active;
    const bool bounded = mediaType == MediaType::text || mediaType == MediaType::sticker;
    if (t < atTime || (bounded && t >= atTime + duration)) return active;

    const double x = t - atTime;
    // Progress runs from 0 to 1 over the transform's duration and then stays at 1: with duration
    // 2, x = 0.5 gives 0.25. A duration of 0 fails the comparison, so nothing is divided by it.
    transInfo->transformAtProgress(x < transInfo->duration ? x / transInfo->duration : 1);
    filterInfo->applyTween(x);
    filterInfo->setFloat(QStringLiteral("opacity"), opacity);

    for (const auto& record : bgFilters) {
        // A background has a start but no end test of its own here: once begun it is listed until
        // the layer itself stops.
        if (x < record->start) continue;
        record->setFloat(QStringLiteral("tween"), float(record->progressAt(x)));
        active.backgrounds.append(record);
    }

    for (const auto& content : contents) {
        if (mediaType == MediaType::text) {
            // Segments have no window of their own: each shows from the moment its record's
            // window opens to the layer's end.
            if (content->filterInfo->applyTween(x)) {
                content->subTransInfo->transformAtProgress(content->filterInfo->progressAt(x));
                active.contents.append(content);
                continue;
            }
        }
        // Content times count from the layer's start, not the movie's. With atTime 2, content
        // start 1 and duration 3, t = 4 gives x = 2 and d = 1, and the content shows from 3 up to
        // but not including 6.
        const double d = x - content->start;
        if (d < 0 || d >= content->duration) continue;
        if (!content->filterInfo->applyTween(d)) continue;
        content->subTransInfo->transformAtProgress(content->filterInfo->progressAt(d));
        active.contents.append(content);
    }
    return active;
}

ContentInfoPtr BaseInfo::addContent(ContentType kind, const QString& fileName) {
    auto content = ContentInfo::initWithDictionary({});
    content->contentType = kind;
    content->fileName = fileName;
    contents.append(content);
    return content;
}

// Goes through the virtual addContent, so a derived layer's override of it serves here too.
ContentInfoPtr BaseInfo::setContent(ContentType kind, const QString& fileName) {
    contents.clear();
    return addContent(kind, fileName);
}

void BaseInfo::setFilter(const QString& filterName) {
    auto record = FilterInfo::initWithName(filterName);
    // The group and filterInfo share this one record, so a colour set through filterInfo
    // afterwards also reaches the group.
    filterGroup.baseArray = {record};
    filterInfo = record;
}

// With fewer than two contents the object is blanked in place, so pointers to it stay valid and
// the list does not become empty. Otherwise the entry is found by pointer, not by equal values.
void BaseInfo::removeContent(const ContentInfoPtr& content) {
    if (contents.size() < 2) {
        content->contentType = ContentType::photo;
        content->fileName.clear();
        content->thumb = QImage();
        return;
    }
    contents.removeOne(content);
}

void BaseInfo::applyBgColor(const QString& color) {
    bgColor = color;
    filterInfo->setColorHex(QStringLiteral("bgColor"), color);
}

void BaseInfo::applyGradientColors(const QString& start, const QString& middle,
                                   const QString& end) {
    startColor = start;
    middleColor = middle;
    endColor = end;
    // The middle colour is kept for the text fill; the filters take two.
    filterInfo->setColorHex(QStringLiteral("startColor"), start);
    filterInfo->setColorHex(QStringLiteral("endColor"), end);
}

// Null means the gesture has no effect, as with a mask when wholeLayer is false and no content is
// selected; the callers below test for it.
TransInfo* BaseInfo::gestureTarget(bool wholeLayer) const {
    switch (mediaType) {
        case MediaType::bg:
        case MediaType::sticker:
        case MediaType::text:
            return transInfo.get();
        case MediaType::overlay:
        case MediaType::mask:
        case MediaType::margin:
            if (wholeLayer) return transInfo.get();
            return selContentInfo ? selContentInfo->subTransInfo.get() : nullptr;
        case MediaType::music:
            return wholeLayer ? transInfo.get() : nullptr;
    }
    return nullptr;
}

void BaseInfo::scaleBy(bool wholeLayer, double factor) {
    // A text scales through its line height (TextInfo overrides this).
    if (mediaType == MediaType::text) return;
    // The factor multiplies the present scale, so two steps of 1.5 give 2.25; rotateTo instead
    // sets an absolute angle, and moveBy adds to the position.
    if (TransInfo* target = gestureTarget(wholeLayer)) target->scale *= factor;
}

void BaseInfo::rotateTo(bool wholeLayer, double angle) {
    if (TransInfo* target = gestureTarget(wholeLayer)) target->rotateZ = angle;
}

void BaseInfo::moveBy(bool wholeLayer, double dx, double dy) {
    if (TransInfo* target = gestureTarget(wholeLayer)) {
        target->posX += dx;
        target->posY += dy;
    }
}

// The first record that names a mask frame decides. If its picture is not found or gives no valid
// size, maskAspectSize keeps its former value and later records are not tried.
void BaseInfo::updateMaskAspectSize() {
    for (const auto& record : filterGroup.baseArray) {
        if (record->maskFrame.isEmpty()) continue;
        if (auto path = Global::resourcePath(record->maskFrame, {});
            path && platform::isRegularFile(*path)) {
            const QSize size = QImageReader(*path).size();
            if (size.isValid()) maskAspectSize = QSizeF(size);
        }
        return;
    }
}

Dictionary BaseInfo::toDictionary() const {
    DictionaryList contentList;
    contentList.reserve(contents.size());
    for (const auto& content : contents) contentList.append(content->toDictionary());
    Dictionary form = formWithoutContents();
    form.insert(QStringLiteral("contents"), contentList);
    return form;
}

// hidden, bgFilters and selContentInfo have no key here. maskAspectSize has none either, as
// loading works it out again from the filter group.
Dictionary BaseInfo::formWithoutContents() const {
    return {
        {QStringLiteral("mediaType"), toString(mediaType)},
        {QStringLiteral("atTime"), textFromDouble(atTime)},
        {QStringLiteral("duration"), textFromDouble(duration)},
        {QStringLiteral("maxContent"), textFromInt(maxContent)},
        {QStringLiteral("minContent"), textFromInt(minContent)},
        {QStringLiteral("bgColor"), bgColor},
        {QStringLiteral("startColor"), startColor},
        {QStringLiteral("middleColor"), middleColor},
        {QStringLiteral("endColor"), endColor},
        {QStringLiteral("opacity"), textFromFloat(opacity)},
        {QStringLiteral("layerIndex"), textFromInt(layerIndex)},
        {QStringLiteral("transInfo"), transInfo->toDictionary()},
        {QStringLiteral("filterGroup"), filterGroup.toDictionaries()},
        {QStringLiteral("thumb"), thumb},
    };
}

void BaseInfo::fromDictionary(const Dictionary& map) {
    const QString black = QStringLiteral("#000000");
    // Read before the contents, because the loop below asks for the kind.
    mediaType = mediaTypeFromString(
        dictString(map, QStringLiteral("mediaType"), QStringLiteral("overlay")));
    atTime = dictDouble(map, QStringLiteral("atTime"), 0);
    duration = dictDouble(map, QStringLiteral("duration"), 5);
    maxContent = dictInt(map, QStringLiteral("maxContent"), 1);
    minContent = dictInt(map, QStringLiteral("minContent"), 1);
    bgColor = dictString(map, QStringLiteral("bgColor"), black);
    startColor = dictString(map, QStringLiteral("startColor"), black);
    middleColor = dictString(map, QStringLiteral("middleColor"), black);
    endColor = dictString(map, QStringLiteral("endColor"), black);
    opacity = dictFloat(map, QStringLiteral("opacity"), 1);
    layerIndex = dictInt(map, QStringLiteral("layerIndex"), 100);
    thumb = dictString(map, QStringLiteral("thumb"), QStringLiteral("blank.mp4"));

    contents.clear();
    // Only when no list comes back is a default content put in; an empty list leaves contents
    // empty.
    if (auto list = dictMapList(map, QStringLiteral("contents"))) {
        contents.reserve(list->size());
        for (const QVariant& value : *list) {
            const Dictionary contentMap = value.toMap();
            auto content = ContentInfo::initWithDictionary(contentMap);
            // Must follow initWithDictionary: it keeps values already read from the map and fills
            // in from the media file what the map lacks.
            if (mediaType != MediaType::text) content->loadAssetInfoKeeping(contentMap);
            contents.append(content);
        }
    } else {
        contents.append(ContentInfo::initWithDictionary({}));
    }

    if (auto trans = dictStringMap(map, QStringLiteral("transInfo")))
        transInfo->fromDictionary(*trans);

    if (auto group = dictMapList(map, QStringLiteral("filterGroup")))
        filterGroup.fromDictionaries(*group);
    else
        filterGroup = FilterGroup();
    // A group without an effect record (missing, empty, or backgrounds only) still needs a
    // first record to draw the layer with.
    if (filterGroup.baseArray.isEmpty())
        filterGroup.baseArray.append(FilterInfo::initWithDictionary({}));
    filterInfo = filterGroup.baseArray.first()->copy();

    // The colours go in after filterInfo is replaced, or they would be written to the old record.
    // Opacity needs no such step, since activeFilters sets it for each frame it draws.
    applyBgColor(bgColor);
    applyGradientColors(startColor, middleColor, endColor);
    updateMaskAspectSize();
}

}  // namespace lumvik
