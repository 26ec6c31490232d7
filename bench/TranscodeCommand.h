#pragma once
// `lumvik-bench transcode IN OUT.mov [--long-side N]`: the cost of the export path. A composition
// of IN's first video track (and its sound, if any) is drawn by the passthrough compositor at IN's
// upright size, or scaled so that its longer side is N (made even), and exported to OUT with the
// highest-quality preset (H.264 in yuv420p and AAC in a QuickTime movie). An existing OUT is
// replaced.

#include <QString>
#include <QStringList>
#include <optional>

namespace lumvik::bench {

struct TranscodeFigures {
    int frames = 0;      // frames written
    double seconds = 0;  // wall time from opening IN to OUT complete
    double fps = 0;      // frames / seconds
};

// Runs the transcode. longSide 0 keeps IN's size. nullopt with a one-line *error when IN has no
// video, cannot be read, or OUT cannot be written (no partial OUT is left).
std::optional<TranscodeFigures> transcode(const QString& inPath, const QString& outPath,
                                          int longSide, QString* error);

// The command: prints "frames: N", "seconds: S" and "fps: F". Exit 0, 2 for a wrong command line,
// 1 with one line on standard error when the transcode fails.
int runTranscode(const QStringList& arguments);

}  // namespace lumvik::bench
