#pragma once
// `lumvik-bench text-stall [--layers N] [--lines N] [--letters N]`: the GUI thread's longest stall
// while the editor's preview of a project with long texts drawn letter by letter (N layers of
// that many lines of that many letters; 4, 60 and 100 unless given) is sought, played, sought
// again and closed, as a user does with such a project open. The preview is built at long side
// 2048 and played in the looping player as the editor does.
// Prints "gui-stall-ms-max" (the longest turn of the GUI thread's event loop) with
// "gui-stall-cpu-ms-max" (the processor time of that turn), "close-ms" (the player's close, on
// the GUI thread), "frames-shown" and the text's letters.

#include <QStringList>

namespace lumvik::bench {

int runTextStall(const QStringList& arguments);

}  // namespace lumvik::bench
