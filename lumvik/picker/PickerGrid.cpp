/*
 * Computes the grid's cell edge and item counts, and matches thumbnail deliveries to the request
 * recorded for their position. A request enters through record, outlives partial deliveries, and
 * goes with the final one, with endDisplaying or with cancelAll.
 */
#include "lumvik/picker/PickerGrid.h"

#include <cmath>

namespace lumvik {

double gridItemEdge(double viewWidth, int columns, double interitemSpacing) {
    if (columns <= 0) return 0;
    // Rounding down keeps a row inside the view: width 320, 3 columns and spacing 5 give floor(310
    // / 3) = 103, so 319 is used.
    return std::max(0.0, std::floor((viewWidth - (columns - 1) * interitemSpacing) / columns));
}

int gridSectionCount(const std::optional<VXAssetsCollection>& focused) {
    return focused ? focused->sectionCount() : 1;
}

int gridItemCount(const std::optional<VXAssetsCollection>& focused, int section) {
    return focused ? focused->itemCount(section) : 0;
}

void ThumbnailRequests::record(IndexPath position, platform::photos::ImageRequestID id) {
    if (id > 0) requestIDs_.setValue(position, id);
}

bool ThumbnailRequests::accept(IndexPath position, bool complete) {
    bool wanted = false;
    requestIDs_.modify(position, [&](std::optional<platform::photos::ImageRequestID>& entry) {
        wanted = entry.has_value();
        if (complete) entry.reset();
    });
    return wanted;
}

bool ThumbnailRequests::accept(IndexPath position, platform::photos::ImageRequestID id,
                               bool complete) {
    bool wanted = false;
    requestIDs_.modify(position, [&](std::optional<platform::photos::ImageRequestID>& entry) {
        // A mismatch leaves the entry alone: with 8 recorded, a late final delivery for 7 is
        // refused and 8 can still arrive.
        wanted = entry.has_value() && *entry == id;
        if (wanted && complete) entry.reset();
    });
    return wanted;
}

void ThumbnailRequests::endDisplaying(
    IndexPath position, const std::function<void(platform::photos::ImageRequestID)>& cancel) {
    std::optional<platform::photos::ImageRequestID> id;
    requestIDs_.modify(position, [&](std::optional<platform::photos::ImageRequestID>& entry) {
        id = entry;
        entry.reset();
    });
    // The entry is already gone here, so a delivery set off by cancelling is refused.
    if (id && cancel) cancel(*id);
}

void ThumbnailRequests::cancelAll(
    const std::function<void(platform::photos::ImageRequestID)>& cancel) {
    if (cancel)
        requestIDs_.forEach(
            [&](const IndexPath&, const platform::photos::ImageRequestID& id) { cancel(id); });
    requestIDs_.removeAll();
}

}  // namespace lumvik
