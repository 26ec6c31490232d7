#include "lumvik/picker/PickerAlbums.h"

#include <algorithm>

#include "lumvik/global/InterfaceText.h"

namespace lumvik {

int PickerAlbums::focusedIndex() const {
    if (!focused_) return 0;
    for (size_t i = 0; i < collections_.size(); ++i)
        if (collections_[i].localIdentifier == focused_->localIdentifier) return int(i);
    return 0;
}

bool PickerAlbums::cameraRollLoaded(const VXAssetsCollection& album) {
    collections_ = {album};
    return focusDefaultAlbum();
}

bool PickerAlbums::allCollectionsLoaded(const std::vector<VXAssetsCollection>& albums) {
    collections_ = albums;
    return focusDefaultAlbum();
}

bool PickerAlbums::focusDefaultAlbum() {
    if (focused_ || collections_.empty()) return false;
    focused_ = collections_.front();
    return true;
}

QPointF PickerAlbums::focusCollection(const VXAssetsCollection& album, QPointF currentOffset,
                                      platform::photos::PhotoLibrary& library,
                                      const platform::photos::FetchOptions& options) {
    const int old = focusedIndex();
    if (old < int(collections_.size())) collections_[old].recentPosition = currentOffset;
    // The offset to return to is the one the list held when the row was chosen.
    QPointF restore = album.recentPosition;
    for (const VXAssetsCollection& listed : collections_)
        if (listed.localIdentifier == album.localIdentifier) {
            restore = listed.recentPosition;
            break;
        }
    focused_ = album;
    if (album.phAssetCollection)
        focused_->fetchResult = library.fetchAssets(*album.phAssetCollection, options);
    else
        focused_->fetchResult.reset();
    focused_->sections.reset();
    return restore;
}

void PickerAlbums::updateFocusedFetchResult(
    const platform::photos::FetchResult<platform::photos::Asset>& result) {
    if (!focused_) return;
    focused_->fetchResult = result;
    // Written back only where the album is listed: after a refetch that dropped it there is no
    // entry of its own, and the first album must not be overwritten with it.
    for (VXAssetsCollection& listed : collections_)
        if (listed.localIdentifier == focused_->localIdentifier) {
            const QPointF kept = listed.recentPosition;
            listed = *focused_;
            listed.recentPosition = kept;
            break;
        }
}

std::vector<int> PickerAlbums::followLibraryChange(
    const platform::photos::PhotoLibraryChange& change) {
    std::vector<int> rows;
    for (int row = 0; row < int(collections_.size()); ++row) {
        VXAssetsCollection& album = collections_[row];
        // The focused album is followed by the grid's own update.
        if (!album.fetchResult || (focused_ && album.localIdentifier == focused_->localIdentifier))
            continue;
        // Only what the scan worked out: the GUI thread does not fetch every album again (a
        // refetch of the list follows any change of counts).
        if (const auto details = change.knownChangeDetails(*album.fetchResult)) {
            album.fetchResult = details->fetchResultAfterChanges;
            rows.push_back(row);
        }
    }
    return rows;
}

void PickerAlbums::setFocusedSections(const QString& identifier,
                                      std::optional<std::vector<DateSection>> sections) {
    if (focused_ && focused_->localIdentifier == identifier)
        focused_->sections = std::move(sections);
}

QString PickerAlbums::titleText(const VXPhotosPickerConfigure& configuration) const {
    if (focused_) return focused_->title;
    // Before any album is there (an empty library): the camera roll's name, looked up in the
    // string tables as the album's own title is.
    const QString roll = configuration.customLocalizedTitle.value(QStringLiteral("Camera Roll"));
    return roll.isEmpty() ? roll : interfaceText("PhotoAlbums", roll);
}

double PickerAlbums::popupHeight() const {
    return std::min<double>(double(collections_.size()), 5) * 75;
}

PickerAlbums::PopupRow PickerAlbums::popupRow(int row) const {
    if (row < 0 || row >= int(collections_.size())) return {};
    const VXAssetsCollection& album = collections_[row];
    PopupRow result;
    result.identifier = album.localIdentifier;
    result.title = album.title;
    result.countText = QString::number(album.fetchResult ? album.fetchResult->count() : 0);
    result.cover = album.getPHAsset(album.useCameraButton ? 1 : 0);
    result.checked = focused_.has_value() && row == focusedIndex();
    return result;
}

}  // namespace lumvik
