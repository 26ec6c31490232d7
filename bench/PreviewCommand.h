#pragma once
// `lumvik-bench preview LIST INDEX [--long-side N] [--seconds S]` and
// `lumvik-bench preview-template CATEGORY INDEX [--long-side N] [--seconds S]`: the editor's live
// preview without a screen. The project is built at the long side (2048 unless given) and played
// by a looping player for S seconds (10 unless given); then the paused player is sought 20 times
// at times spread over the project, as the editor redraws after each change. Prints "shown",
// "dropped", "fps" (frames shown per second of playing), "reseek-median-ms" and
// "reseek-worst-ms" (from the seek to its frame handed to the GUI thread), and "status".

#include <QStringList>

namespace lumvik::bench {

int runPreview(const QStringList& arguments);
int runPreviewTemplate(const QStringList& arguments);

}  // namespace lumvik::bench
