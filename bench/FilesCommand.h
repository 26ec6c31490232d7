#pragma once
// The file browser's benchmarks: listing, filtering, sorting and searching a large folder, and the
// memory held while thumbnails of many images scroll by.

#include <QStringList>

namespace lumvik::bench {

// files-list N [FOLDER]: N files in a scratch folder (or FOLDER as it is).
int runFilesList(const QStringList& arguments);
// files-thumbnails N: thumbnails of N generated photos requested a screen of rows at a time.
int runFilesThumbnails(const QStringList& arguments);

}  // namespace lumvik::bench
