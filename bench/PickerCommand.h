#pragma once
// The picker's benchmark, over a library folder made by photos-make:
//   picker-open FOLDER [--seconds S] [--speed PX] [--fresh-thumbnails]
// Opens the editor's picker (420 by 720, four columns) on FOLDER's library offscreen and prints
// "index" (whether the metadata index was there: run photos-list first for a second start),
// "albums-ms" (the first album's rows known), "first-screen-ms" (every cell of the first
// screen drawn with its thumbnail) and "visible-cells". Then it scrolls the real grid down at
// PX points a second (3000 by default, a fast flick) for S seconds (5), one frame each 1/60 s,
// each frame repainted at once while thumbnails keep arriving, and prints "scroll-fps" (frames
// shown over the wall time), "frame-ms-p50", "frame-ms-p95", "frame-ms-max" (the work of one
// frame: scrolling, the visible-range tracker, deliveries and painting), "late-frames" (work
// over 16.7 ms), "cells-with-thumbnail-percent" (of all cells painted) and "peak-memory-mb".
// --fresh-thumbnails empties the thumbnail cache first.

namespace lumvik::bench {

int runPickerApplication(int argc, char** argv);

}  // namespace lumvik::bench
