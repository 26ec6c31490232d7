#pragma once
// `lumvik-bench view-draw [--frame WxH] [--view WxH] [--draws N]`: the GUI thread's cost of the
// preview view's paint of one frame (a frame of 1080x1920 in a view of 540x960 unless given,
// fitted, smoothly scaled), drawn as one scaled draw (which Qt splits on its global pool) and in
// bands that never use that pool, N times each (60 unless given), alternating.
// Prints "pooled-ms-min", "-median", "-max" and the same for "unpooled".

#include <QStringList>

namespace lumvik::bench {

int runViewDraw(const QStringList& arguments);

}  // namespace lumvik::bench
