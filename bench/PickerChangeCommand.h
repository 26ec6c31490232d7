#pragma once
// The photo library's changes seen in the picker, over a library folder made by photos-make:
//   picker-change FOLDER [--rounds N] [--burst N]
// Opens the editor's picker (420 by 720) on FOLDER's library offscreen, waits for its grid, then
// N rounds (3 by default) of: a picture copied into the first album, the newest picture
// rewritten in place at another size, the copied one deleted; then a burst of N copies (20),
// four a second. Each change is waited for until the grid's cells show it. It prints
// "copy-to-grid-ms", "rewrite-to-grid-ms" and "delete-to-grid-ms" (the slowest round),
// "burst-to-grid-ms" (from the last copy of the burst to every copy shown), "gui-stall-ms-max"
// (the longest the GUI thread's event loop went without turning, over every change),
// "missed" (changes never shown within 10 s) and "peak-memory-mb".

namespace lumvik::bench {

int runPickerChangeApplication(int argc, char** argv);

}  // namespace lumvik::bench
