#pragma once
// The picker's album list and the album in focus: the first album is focused when the list
// arrives and stays focused across later lists; switching keeps each album's scroll offset; the
// popup's rows and height and the title come from here. GUI thread; no display needed.

#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "lumvik/picker/VXAssetsCollection.h"
#include "lumvik/picker/VXPhotosPickerConfigure.h"
#include "platform/photos/PhotoLibrary.h"

namespace lumvik {

class PickerAlbums {
  public:
    struct PopupRow {
        QString identifier;  // the album's, which stays across lists
        QString title;
        QString countText;                 // the album's asset count in decimal
        platform::photos::AssetPtr cover;  // its first asset, past the camera cell
        bool checked = false;              // the focused album
    };

    const std::vector<VXAssetsCollection>& collections() const { return collections_; }
    const std::optional<VXAssetsCollection>& focusedCollection() const { return focused_; }
    // The first album with the focused album's identifier; 0 when none matches or none is focused.
    int focusedIndex() const;

    // The library's answers. Each returns true when an album became focused (reload the grid).
    bool cameraRollLoaded(const VXAssetsCollection& album);
    bool allCollectionsLoaded(const std::vector<VXAssetsCollection>& albums);
    bool focusDefaultAlbum();

    // Focuses album (a row of the popup) with its assets fetched anew: the grid's current offset
    // is kept for the album left, and the offset to show for the new one is returned.
    QPointF focusCollection(const VXAssetsCollection& album, QPointF currentOffset,
                            platform::photos::PhotoLibrary& library,
                            const platform::photos::FetchOptions& options);
    // After a library change: the focused album's new assets, written back into the list.
    void updateFocusedFetchResult(
        const platform::photos::FetchResult<platform::photos::Asset>& result);
    // After a library change: every other album whose files changed takes its new assets (so
    // its cover is its first file as it is now). Returns their rows.
    std::vector<int> followLibraryChange(const platform::photos::PhotoLibraryChange& change);
    // Dated sections of the focused album, built elsewhere, installed on the GUI thread.
    void setFocusedSections(const QString& identifier,
                            std::optional<std::vector<DateSection>> sections);

    // The title label: the focused album's title, else the "Camera Roll" entry, else empty.
    QString titleText(const VXPhotosPickerConfigure& configuration) const;
    // min(albums, 5) rows of 75 points.
    double popupHeight() const;
    PopupRow popupRow(int row) const;
    bool isEmpty() const { return collections_.empty(); }

  private:
    std::vector<VXAssetsCollection> collections_;
    std::optional<VXAssetsCollection> focused_;
};

}  // namespace lumvik
