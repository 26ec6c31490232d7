#pragma once
// What a program that shows players must do before it makes its QApplication: register the
// page's event scheme, and (for headless runs) choose software rendering and, as root, run the web
// engine without its sandbox; the engine itself starts with the first web view made. Also makes
// Qt WebEngine views the players' default web views (none where the engine cannot start) and the
// desktop's browser the place where links leaving a player open. Main thread, once.

namespace lumvik::player {

struct WebEngineSetupOptions {
    bool softwareRendering = false;  // no GPU: offscreen tests, Xvfb
};

// Call before constructing the QApplication.
void prepareWebVideoPlayers(const WebEngineSetupOptions& options = {});

// Web views made from now on draw without the GPU: the engine composes in software and Qt Quick
// paints its views as the window's other widgets are painted, so that the window is not switched
// to OpenGL. Call before the first web view is made.
void drawWebViewsInSoftware();

}  // namespace lumvik::player
