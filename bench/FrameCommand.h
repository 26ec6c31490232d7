#pragma once
// `lumvik-bench frame LIST INDEX SECONDS OUT.png [--long-side N]`: one composited frame of project
// INDEX of a stored list, at SECONDS, drawn through the image generator on the same composition
// the export draws (long side 1080 unless given), saved as a PNG. Prints "width: W",
// "height: H", "seconds: S" (wall time of the build and the frame) and "status: completed", or
// "status: failed: REASON" with exit status 1.

#include <QStringList>

namespace lumvik::bench {

int runFrame(const QStringList& arguments);
// `lumvik-bench frame-template CATEGORY INDEX SECONDS OUT.png [--long-side N]`: the same for a
// shipped template, copied as the gallery copies it; then pulls the 60 frames after it in a row
// (or to the end) as the export does, and prints "frames-timed: N", "frame-ms-median: M" and
// "frame-ms-worst: W": the time from one composed frame to the next.
int runFrameTemplate(const QStringList& arguments);

}  // namespace lumvik::bench
