#pragma once
// While Qt opens the display (inside the application's constructor), an X server that goes away
// can make the GL driver crash on a reply it never got, before Qt or Xlib see the broken
// connection. For that moment only, a crash is looked at: when the display's local socket no
// longer answers, the display is gone and the start ends with a status and a line, as on any lost
// display; otherwise the crash goes on as the crash it is. A display reached over the network is
// not looked at. A connection that breaks while Xlib opens the display ends the start the same
// way, instead of with Xlib's own line.
//
// Process-wide: GUI thread, before the application is made and right after.

namespace lumvik::displayOpening {

// Watches for a crash from now on, for the display named by DISPLAY; ending with status.
void watch(int status);
// The display is open: a crash is a crash again.
void stopWatching();

}  // namespace lumvik::displayOpening
