#pragma once
// The picker grid's arithmetic and its thumbnail bookkeeping: item size from the view's width,
// sections and items of the focused album, and the outstanding thumbnail request of each grid
// position (a delivery whose position has no request any more is dropped). Any thread for the
// requests; the rest on the GUI thread. No display needed.

#include <functional>
#include <optional>

#include "lumvik/picker/SynchronizedDictionary.h"
#include "lumvik/picker/VXAssetsCollection.h"
#include "platform/photos/ImageManager.h"

namespace lumvik {

// floor((width - (columns - 1) * spacing) / columns): the edge of a square grid item.
double gridItemEdge(double viewWidth, int columns, double interitemSpacing);

int gridSectionCount(const std::optional<VXAssetsCollection>& focused);
int gridItemCount(const std::optional<VXAssetsCollection>& focused, int section);

class ThumbnailRequests {
  public:
    // Records a request made for a position; identifiers of 0 or less are not kept.
    void record(IndexPath position, platform::photos::ImageRequestID id);
    // Whether a delivery for the position is still wanted; a final one ends the request.
    bool accept(IndexPath position, bool complete);
    // The same for one request: a delivery is wanted only while its own identifier is the one
    // recorded for the position (an old album's late picture never fills a new album's cell).
    bool accept(IndexPath position, platform::photos::ImageRequestID id, bool complete);
    // The position left the screen: its request is forgotten and cancelled.
    void endDisplaying(IndexPath position,
                       const std::function<void(platform::photos::ImageRequestID)>& cancel);
    // An album switch: every request is cancelled and forgotten.
    void cancelAll(const std::function<void(platform::photos::ImageRequestID)>& cancel);
    std::optional<platform::photos::ImageRequestID> request(IndexPath position) const {
        return requestIDs_.value(position);
    }

  private:
    SynchronizedDictionary<IndexPath, platform::photos::ImageRequestID> requestIDs_;
};

}  // namespace lumvik
