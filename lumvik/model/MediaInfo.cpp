#include "lumvik/model/MediaInfo.h"

#include "lumvik/global/Global.h"
#include "lumvik/model/MediaFacts.h"

namespace lumvik {

std::shared_ptr<MediaInfo> MediaInfo::initWithDictionary(const Dictionary& map) {
    std::shared_ptr<MediaInfo> layer(new MediaInfo());
    layer->fromDictionary(map);
    return layer;
}

namespace {

// Size of the overlay's mask movie: the first effect record that names one.
QSizeF maskMovieSize(const FilterGroup& group) {
    for (const auto& record : group.baseArray) {
        if (record->maskEffect.isEmpty()) continue;
        const QString path = Global::resourcePath(record->maskEffect, {}).value_or(QString());
        return videoFacts(path).displaySize;
    }
    return {100, 100};
}

}  // namespace

void MediaInfo::prepareTransform(double W, double H) {
    TransInfo& t = *transInfo;
    switch (mediaType) {
        case MediaType::bg:
        case MediaType::sticker:
            // A layer without contents has nothing of its own to size by: it takes the canvas.
            // The box has the picture's shape as it shows, so a clip recorded a quarter turn
            // round is not fitted by its coded sides.
            t.contentSize = contents.isEmpty() ? QSizeF(W, H) : contents.first()->uprightSize();
            break;
        case MediaType::overlay:
            t.contentSize = maskMovieSize(filterGroup);
            break;
        case MediaType::mask:
            t.contentSize = maskAspectSize;
            break;
        case MediaType::margin:
            t.placeFromMargins(W, H);
            break;
        default:
            t.contentSize = QSizeF(W, H);
            break;
    }
    if (mediaType != MediaType::margin) t.aspectIn = t.contentSize.width() / t.contentSize.height();
    t.aspectOut = W / H;
    t.destSize = QSizeF(W, H);
    for (const auto& content : contents)
        content->fitTo(t.contentSize.width(), t.contentSize.height());
}

}  // namespace lumvik
