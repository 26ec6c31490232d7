#include "lumvik/picker/PickerLibraryChange.h"

namespace lumvik {

using namespace platform::photos;

int libraryChangeItemOffset(const PickerAlbums& albums,
                            const VXPhotosPickerConfigure& configuration) {
    // The album's own flag says whether its grid starts with a camera cell; its place in the
    // list does not (a refetch may have moved it, or dropped it from the list).
    if (!albums.focusedCollection()) return configuration.usedCameraButton ? 1 : 0;
    return albums.focusedCollection()->useCameraButton ? 1 : 0;
}

namespace {

bool albumListCountChanged(const PhotoLibraryChange& change, const VXPhotoLibrary& library) {
    const auto countChanged = [&](const FetchResult<AssetCollection>& result) {
        const auto details = change.changeDetails(result);
        return details && details->fetchResultBeforeChanges.count() !=
                              details->fetchResultAfterChanges.count();
    };
    if (library.albums && countChanged(*library.albums)) return true;
    for (const auto& result : library.assetCollections)
        if (countChanged(result)) return true;
    return false;
}

std::vector<IndexPath> positions(const std::vector<int>& indexes, int offset) {
    std::vector<IndexPath> out;
    for (int i : indexes) out.push_back(IndexPath{0, i + offset});
    return out;
}

}  // namespace

LibraryChangePlan applyLibraryChange(const PhotoLibraryChange& change,
                                     const VXPhotoLibrary& library, PickerAlbums& albums,
                                     PickerSelection& selection,
                                     const VXPhotosPickerConfigure& configuration) {
    LibraryChangePlan plan;
    if (albumListCountChanged(change, library)) {
        plan.action = LibraryChangePlan::Action::refetchAlbums;
        return plan;
    }
    const auto& focused = albums.focusedCollection();
    if (!focused || !focused->fetchResult) return plan;
    const auto details = change.changeDetails(*focused->fetchResult);
    if (!details) return plan;
    const int offset = libraryChangeItemOffset(albums, configuration);
    albums.updateFocusedFetchResult(details->fetchResultAfterChanges);
    if (details->hasIncrementalChanges && !configuration.groupByFetch &&
        !selection.keepOnly(details->fetchResultAfterChanges)) {
        plan.action = LibraryChangePlan::Action::batchUpdate;
        plan.deleted = positions(details->removedIndexes, offset);
        plan.inserted = positions(details->insertedIndexes, offset);
        plan.reloaded = positions(details->changedIndexes, offset);
    } else {
        plan.action = LibraryChangePlan::Action::reloadGrid;
    }
    return plan;
}

}  // namespace lumvik
