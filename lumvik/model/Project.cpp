/*
 * Builds, edits and searches the layers of one project and turns them into the dictionary form and
 * back. The arrays hold the layers by kind, and layerList is derived from overlayArray and
 * textArray, so edits here that change either of those end in rebuildLayerList. Backgrounds and
 * music stay out of layerList. Times are worked out separately by layoutTimes, which has to run
 * again after backgrounds or durations change.
 */
#include "lumvik/model/Project.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "lumvik/global/Global.h"
#include "lumvik/model/MediaFacts.h"

namespace lumvik {

ProjectPtr Project::init() {
    auto project = std::make_shared<Project>();
    // Without this first snapshot the first edit would have no earlier state to go back to, since
    // canUndo needs a historyIndex above 0.
    project->projectHistory = {project->toDictionary()};
    return project;
}

ProjectPtr Project::initWithDictionary(const Dictionary& map) {
    auto project = std::make_shared<Project>();
    project->fromDictionary(map);
    project->projectHistory = {project->toDictionary()};
    return project;
}

// Fills the arrays alone: layerList and the history stay empty. The empty map gives a background
// with the readers' defaults.
ProjectPtr Project::initWithTextLayerDictionary(const Dictionary& textLayer) {
    auto project = std::make_shared<Project>();
    project->textArray.append(TextInfo::initWithDictionary(textLayer));
    project->bgArray.append(MediaInfo::initWithDictionary({}));
    return project;
}

ProjectPtr Project::initWithMediaLayerDictionary(const Dictionary& layer) {
    auto project = std::make_shared<Project>();
    project->bgArray.append(MediaInfo::initWithDictionary({}));
    project->overlayArray.append(MediaInfo::initWithDictionary(layer));
    return project;
}

namespace {

template <typename List>
DictionaryList layerForms(const List& layers) {
    DictionaryList list;
    list.reserve(layers.size());
    for (const auto& layer : layers) list.append(layer->toDictionary());
    return list;
}

}  // namespace

Dictionary Project::toDictionary() const {
    return {
        {QStringLiteral("bgArray"), layerForms(bgArray)},
        {QStringLiteral("mediaArray"), layerForms(overlayArray)},
        {QStringLiteral("textArray"), layerForms(textArray)},
        {QStringLiteral("musicArray"), layerForms(musicArray)},
        {QStringLiteral("ratioIndex"), textFromInt(ratioIndex)},
        {QStringLiteral("thumbVideo"), thumbVideo},
        {QStringLiteral("thumbImage"), thumbImage},
        {QStringLiteral("createTime"), createTime},
    };
}

void Project::fromDictionary(const Dictionary& map) {
    bgArray.clear();
    overlayArray.clear();
    textArray.clear();
    musicArray.clear();
    ratioIndex = dictInt(map, QStringLiteral("ratioIndex"), 0);
    thumbVideo = dictString(map, QStringLiteral("thumbVideo"), QStringLiteral("blank.mp4"));
    thumbImage = dictString(map, QStringLiteral("thumbImage"), QString());
    createTime = dictString(map, QStringLiteral("createTime"), QString());

    if (auto list = dictMapList(map, QStringLiteral("bgArray")))
        for (const QVariant& layer : *list)
            bgArray.append(MediaInfo::initWithDictionary(layer.toMap()));
    if (auto list = dictMapList(map, QStringLiteral("mediaArray"))) {
        for (const QVariant& value : *list) {
            // A background found in the overlays' list joins bgArray behind those read above, so
            // it plays after them.
            auto layer = MediaInfo::initWithDictionary(value.toMap());
            (layer->mediaType == MediaType::bg ? bgArray : overlayArray).append(layer);
        }
    }
    if (auto list = dictMapList(map, QStringLiteral("textArray")))
        for (const QVariant& layer : *list)
            textArray.append(TextInfo::initWithDictionary(layer.toMap()));
    if (auto list = dictMapList(map, QStringLiteral("musicArray")))
        for (const QVariant& layer : *list)
            musicArray.append(MusicInfo::initWithDictionary(layer.toMap()));
    rebuildLayerList();
}

namespace {

// Shares a layer's duration out over its contents.
void splitOverContents(BaseInfo& layer) {
    const qsizetype n = layer.contents.size();
    if (n < 1) return;
    const double share = layer.duration / double(n);
    // With this filter the contents run at the same time, each for the whole layer. Otherwise a 9
    // second layer with three contents gives each 3 seconds, starting at 0, 3 and 6 within the
    // layer.
    const bool together = layer.filterInfo->filterName == QLatin1String("RedGreenMaskFilter");
    double start = 0;
    for (const auto& content : layer.contents) {
        if (together) {
            content->start = 0;
            content->duration = layer.duration;
        } else {
            content->start = start;
            content->duration = share;
            start += share;
        }
    }
}

}  // namespace

void Project::layoutTimes() {
    double sum = 0;
    for (const auto& layer : bgArray) {
        splitOverContents(*layer);
        // Backgrounds of 10, 5 and 8 seconds start at 0, 10 and 15. The overlays below keep the
        // atTime they have.
        layer->atTime = sum;
        sum += layer->duration;
    }
    for (const auto& layer : overlayArray) splitOverContents(*layer);
}

void Project::rebuildLayerList() {
    layerList.clear();
    auto place = [this](const BaseInfoPtr& layer) {
        // Indexes from 91 up go on top in the order they come. Lower ones go in before the first
        // larger index, so an overlay lies under a text of the same index. Layers with 2, 91 and 0
        // end as 0, 2, 91 and are then renumbered 0, 1, 2.
        if (layer->layerIndex >= 91) {
            layerList.append(layer);
            return;
        }
        const auto above = std::find_if(
            layerList.begin(), layerList.end(),
            [&](const BaseInfoPtr& other) { return other->layerIndex > layer->layerIndex; });
        layerList.insert(above, layer);
    };
    for (const auto& layer : overlayArray) place(layer);
    for (const auto& layer : textArray) place(layer);
    for (qsizetype i = 0; i < layerList.size(); ++i) layerList[i]->layerIndex = i;
}

void Project::moveLayer(int from, int to) {
    if (from < 0 || from >= layerList.size()) return;
    BaseInfoPtr layer = layerList.takeAt(from);
    // The target counts in the list with the layer already taken out: of four layers, moving 0 to
    // 9 is clamped to 3, the top.
    layerList.insert(std::clamp<qsizetype>(to, 0, layerList.size()), layer);
    for (qsizetype i = 0; i < layerList.size(); ++i) layerList[i]->layerIndex = i;
}

namespace {

bool layerContains(const BaseInfo& layer, double W, double H, double x, double y, double t) {
    if (t < layer.atTime || t > layer.atTime + layer.duration) return false;
    const TransInfo& trans = *layer.transInfo;
    // Positions run from -1 to 1 across the canvas with y upwards, while pixels count downwards:
    // at 1000 x 1000, posX 0.5 and posY 0.5 put the centre at (750, 250). The height is scale
    // times the canvas height, and aspectIn gives the width from it.
    const double cx = (trans.posX + 1) * W * 0.5;
    const double cy = (1 - trans.posY) * H * 0.5;
    const double h = trans.scale * H;
    const double w = h * trans.aspectIn;
    // Turn the point into the box's own upright frame.
    const QPointF p = QTransform().rotateRadians(trans.rotateZ).map(QPointF(x - cx, y - cy));
    const double px = p.x() + cx, py = p.y() + cy;
    // A negative scale flips the box; containment is tested on its normalised rectangle.
    const QRectF box = QRectF(cx - w / 2, cy - h / 2, w, h).normalized();
    return px >= box.left() && px < box.right() && py >= box.top() && py < box.bottom();
}

}  // namespace

BaseInfoPtr Project::hitTest(double W, double H, double x, double y, double t) const {
    for (auto it = textArray.crbegin(); it != textArray.crend(); ++it)
        if (layerContains(**it, W, H, x, y, t)) return *it;
    for (auto it = overlayArray.crbegin(); it != overlayArray.crend(); ++it)
        if (layerContains(**it, W, H, x, y, t)) return *it;
    // Searched forwards, unlike the lists above: at 10 seconds, where one background ends and the
    // next begins, both match and the earlier one is returned.
    for (const auto& layer : bgArray)
        if (layerContains(*layer, W, H, x, y, t)) return layer;
    return nullptr;
}

// The other project must not be this one, because the lists are emptied before its lists are read.
// Masks go among the backgrounds here, whereas fromDictionary leaves them in overlayArray.
void Project::replaceMedia(const Project& other) {
    bgArray.clear();
    overlayArray.clear();
    for (const auto& layer : other.bgArray)
        bgArray.append(MediaInfo::initWithDictionary(layer->toDictionary()));
    for (const auto& layer : other.overlayArray) {
        auto copy = MediaInfo::initWithDictionary(layer->toDictionary());
        const bool underneath =
            copy->mediaType == MediaType::bg || copy->mediaType == MediaType::mask;
        (underneath ? bgArray : overlayArray).append(copy);
    }
    rebuildLayerList();
}

void Project::appendBackground(ContentType kind, const QString& fileName) {
    double sum = 0;
    for (const auto& layer : bgArray) sum += layer->duration;
    auto layer = MediaInfo::initWithDictionary({});
    layer->mediaType = MediaType::bg;
    layer->atTime = sum;
    layer->duration = 10;
    const ContentInfoPtr& content = layer->contents.first();
    content->replaceFile(kind, fileName);
    bgArray.append(layer);
    if (kind == ContentType::video) {
        // Needs the file set by replaceFile above. A clip shorter than a second, or one whose
        // length reads as 0, leaves the 10 seconds; a length of 12.5 replaces them.
        const double length = videoFacts(content->assetPath()).length;
        if (length >= 1) layer->duration = double(float(length));
    }
}

TextInfoPtr Project::duplicateText(const TextInfo& text) {
    auto copy = TextInfo::initWithDictionary(text.toDictionary());
    textArray.append(copy);
    rebuildLayerList();
    return copy;
}

MusicInfoPtr Project::addMusic(const QString& fileName) {
    auto layer = MusicInfo::initWithDictionary({});
    layer->mediaType = MediaType::music;
    layer->setSource(fileName);
    musicArray.append(layer);
    return layer;
}

namespace {

template <typename List>
bool removeByIdentity(List& list, const BaseInfo* layer) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].get() == layer) {
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

}  // namespace

void Project::removeLayer(const BaseInfoPtr& layer) {
    // Looked up in every list: a layer's kind does not always match the list that holds it
    // (a mask layer kept among the backgrounds).
    const BaseInfo* target = layer.get();
    removeByIdentity(bgArray, target) || removeByIdentity(overlayArray, target) ||
        removeByIdentity(textArray, target) || removeByIdentity(musicArray, target);
    // layerList has its own pointer to the layer, which the rebuild drops.
    rebuildLayerList();
}

void Project::deleteFiles() {
    auto clear = [](const auto& layers) {
        for (const auto& layer : layers) {
            for (const auto& content : layer->contents)
                Global::removeDocumentMedia(content->fileName);
            // The layers stay in their lists with nothing in them, so none of their contents is
            // left naming a deleted file.
            layer->contents.clear();
        }
    };
    clear(bgArray);
    clear(overlayArray);
    for (const auto& music : musicArray) Global::removeDocumentMedia(music->contentFile);
}

int64_t Project::clampedRatioIndex(int64_t count) const {
    // Tested first because std::clamp needs a lower bound no greater than the upper one. With 5
    // ratios an index of 7 gives 4, and ratioIndex itself is unchanged.
    if (count <= 0) return 0;
    return std::clamp<int64_t>(ratioIndex, 0, count - 1);
}

// cleanHistoryFiles spares the files named here. A kind of layer that filesNamedBy covers but this
// does not could lose files still in use.
QSet<QString> Project::namedFiles() const {
    QSet<QString> names;
    for (const auto& layer : bgArray)
        for (const auto& content : layer->contents) names.insert(content->fileName);
    for (const auto& layer : overlayArray)
        for (const auto& content : layer->contents) names.insert(content->fileName);
    for (const auto& music : musicArray) names.insert(music->contentFile);
    return names;
}

}  // namespace lumvik
