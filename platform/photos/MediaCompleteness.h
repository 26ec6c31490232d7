#pragma once
// Whether a media file holds all the data its own format announces: a picture or movie whose
// writer has not finished (a download that stalls, a copy made chunk by chunk) ends early, and a
// decoder would fill what is missing with grey without failing. Each check reads a few small
// pieces of the file, its end first; only a file that does not end as its format ends is searched
// further. The format is the one the file's first bytes announce (ContentKind), not its name's.
// Formats that cannot tell (a Matroska file of unknown length, a BigTIFF) count as whole, and so
// does a file of no kind known here: it is for the decoders to find it unreadable. An empty file
// is not whole. Any thread.

#include <QString>

namespace platform::photos {

bool mediaDataComplete(const QString& path);

}  // namespace platform::photos
