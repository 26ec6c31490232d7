#pragma once
// `lumvik-bench editor-stall LIST INDEX [--text-copies N]`: the GUI thread's longest stall while
// project INDEX of a stored project list is opened in the editor screen (offscreen), played,
// its first text's size slider dragged, released, Done and closed, through the editor's own
// controller as the screen's buttons and panels call it, the preview painted as the window
// paints it. With --text-copies the first text is copied until there are N texts (at most 32),
// as a person copies a long caption. Prints
// "gui-stall-ms-max" (the longest time the GUI thread was busy, the open and the close included)
// with its processor time "gui-stall-cpu-ms-max", the longest of each step ("open-ms" for the
// screen's making, "first-frame-stall-ms", "play-stall-ms", "drag-stall-ms", "done-stall-ms",
// "close-ms"), "first-frame-ms" (from the open to its first frame shown), "drag-settled-ms"
// (from the slider's release until no build runs), "letters" and "view-paints".

namespace lumvik::bench {

// An application of its own: the editor screen needs widgets.
int runEditorStallApplication(int argc, char** argv);

}  // namespace lumvik::bench
