#pragma once
// `lumvik-bench canvas-drag CATEGORY INDEX [--seconds S]`: how often the editor's preview at long
// side 2048 shows a new frame while a layer of a shipped template is dragged on the canvas. The
// canvas's model gets a pan event every 1/60 s for S seconds (2 by default); each moves the layer
// and redraws the paused player by the editor's nudged re-seek, one redraw in flight at a time as
// the editor's canvas keeps them (RedrawGate). Prints "drag-fps" (new frames
// shown per second), "drag-events" and "redraw-ms" (median time from an event to its frame when
// each event waits for the one before), with the frame size and the dragged layer's kind.

#include <QStringList>

namespace lumvik::bench {

int runCanvasDrag(const QStringList& arguments);

}  // namespace lumvik::bench
