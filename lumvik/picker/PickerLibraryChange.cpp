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

// Whether any album list changed.
void checkAlbumLists(const PhotoLibraryChange& change, const VXPhotoLibrary& library,
                     LibraryChangePlan& plan) {
    const auto check = [&](const FetchResult<AssetCollection>& result) {
        if (change.changeDetails(result)) plan.refetchAlbums = true;
    };
    if (library.albums) check(*library.albums);
    for (const auto& result : library.assetCollections) check(result);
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
    // The focused album is brought up to date here even when the list is fetched again: the list
    // arrives later, and the grid on screen must not offer what is gone meanwhile.
    checkAlbumLists(change, library, plan);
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
