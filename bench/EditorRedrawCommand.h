#pragma once
// `lumvik-bench editor-redraw CATEGORY INDEX [--repeat N]`: how long the editor's preview at
// long side 2048 takes to show a change of a shipped template, along the preview's own road:
// the editor's preview build in the looping player, each time measured from the change until the
// player has the new frame on the GUI thread:
// - appearance: a text's colour changed in place, then the paused player sought to the nudged
//   time (the redraw by re-seek), from the same build;
// - structure: a text layer added, then the project built again, the player's item replaced and
//   sought to the editor's time.
// Prints "appearance-ms" and "structure-ms" (medians over N changes, 5 by default), the worst of
// each ("-max-ms"), "structure-build-ms" (the build's share) and the frame size.

#include <QStringList>

namespace lumvik::bench {

int runEditorRedraw(const QStringList& arguments);

}  // namespace lumvik::bench
