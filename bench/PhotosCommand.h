#pragma once
// The photo library's benchmarks, over a library folder made by photos-make:
//   photos-make FOLDER N [--long-side L] [--heic]  N generated pictures (L pixels on the long
//       side, 160 by default) in folders of 500 under FOLDER/Pictures, dated a minute apart in the
//       past; JPEG, or with --heic HEIC holding a thumbnail as phone cameras write them.
//   photos-list FOLDER [--fresh]  lists the library as the program does at start (the metadata
//       cache is FOLDER/cache; --fresh deletes it first, for a first start).
//   photos-thumbs FOLDER [--cells N] [--edge PX] [--fresh] [--sheet OUT.png]  the first screen of
//       the picker: N thumbnails (80 by default) of PX pixels (180: a 90-point cell at scale 2)
//       of the newest assets, requested at once and waited for (--fresh empties the thumbnail
//       cache first); --sheet draws them as the grid lays them out.
// Each prints its figures, including "peak-memory-mb", the process's peak resident size.

#include <QStringList>

#include "platform/photos/PhotoLibrary.h"

namespace lumvik::bench {

int runPhotosMake(const QStringList& arguments);
int runPhotosList(const QStringList& arguments);
int runPhotosThumbs(const QStringList& arguments);

// The library of a photos-make folder: FOLDER/Pictures and FOLDER/Videos, cached in FOLDER/cache.
platform::photos::LibraryRoots rootsOf(const QString& folder);

}  // namespace lumvik::bench
