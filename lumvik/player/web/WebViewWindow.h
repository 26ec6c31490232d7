#pragma once
// A window that may later hold web views is made, before its first show, ready for the way they
// draw: a web view drawn through OpenGL and added to a shown window makes Qt re-create the window's
// native window for an OpenGL surface (a new window id, a blink, and whatever held the old id
// loses it). The web engine does not start here. GUI thread.

#include <QByteArray>

class QWidget;

namespace lumvik::player {

// Call before window is first shown; nothing where the web engine could not start anyway. Where
// Qt's OpenGL draws in software, web views are set to draw in software and the window stays a
// plain one: composing the whole window through a software OpenGL costs the GUI thread a full
// draw on every repaint. Elsewhere the window gets its OpenGL surface from the start.
void prepareWindowForWebViews(QWidget* window);

// Whether an OpenGL renderer's name (GL_RENDERER) is one that draws in software.
bool isSoftwareRenderer(const QByteArray& renderer);

}  // namespace lumvik::player
