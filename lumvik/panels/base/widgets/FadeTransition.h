#pragma once
// Cross-fades what a widget is about to change: a picture of it as it is now lies over it and
// fades out (0.3 s by default), while the widget beneath already shows its new state. Call it
// before the change. GUI thread.

class QWidget;

namespace lumvik {

// The cover is a child of view named "fadeTransition"; it takes no clicks and goes at the end.
void addFadeTransition(QWidget* view, int milliseconds = 300);

}  // namespace lumvik
