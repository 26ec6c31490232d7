#pragma once
// A window that may later hold web views gets, before its first show, the surface they draw on:
// a web view added to a shown window otherwise makes Qt re-create the window's native window
// for an OpenGL surface (a new window id, a blink, and whatever held the old id loses it).
// The web engine does not start here. GUI thread.

class QWidget;

namespace lumvik::player {

// Call before window is first shown; nothing where the web engine could not start anyway.
void prepareWindowForWebViews(QWidget* window);

}  // namespace lumvik::player
