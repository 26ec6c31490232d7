#pragma once
// What the picker does when the library changes: fetch the album list again when an album list
// changed (its albums, their titles or counts), and update the focused album in any case, either
// as an animated batch (removed and inserted items, then the changed ones reloaded) or, when a
// selected asset disappeared (it is dropped from the selection) or the change is not
// incremental, as a full reload. GUI thread.

#include <vector>

#include "lumvik/picker/PickerAlbums.h"
#include "lumvik/picker/PickerSelection.h"
#include "lumvik/picker/VXPhotoLibrary.h"

namespace lumvik {

struct LibraryChangePlan {
    // What the focused album's grid does.
    enum class Action { nothing, batchUpdate, reloadGrid };
    Action action = Action::nothing;
    bool refetchAlbums = false;
    std::vector<IndexPath> deleted;   // positions before the change
    std::vector<IndexPath> inserted;  // positions after it
    std::vector<IndexPath> reloaded;  // after the batch, positions after it
};

// Items before the focused album's first asset: its camera cell, when it has one.
int libraryChangeItemOffset(const PickerAlbums& albums,
                            const VXPhotosPickerConfigure& configuration);

// Works out the plan and applies it to the models (the focused album's assets, written back into
// the album list, and the selection); the grid then carries out the plan's action.
LibraryChangePlan applyLibraryChange(const platform::photos::PhotoLibraryChange& change,
                                     const VXPhotoLibrary& library, PickerAlbums& albums,
                                     PickerSelection& selection,
                                     const VXPhotosPickerConfigure& configuration);

}  // namespace lumvik
