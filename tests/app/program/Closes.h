#pragma once
// One activity of the editor for bench/closes.py, which closes the window at a random moment
// during it: the first saved project opened from the Projects tab, then played, a text's size
// slider dragged to and fro, an export at 720, or the library's movie imported through Media.
// LUMVIK_DRIVE_TEMPLATE (a gallery template's index) opens that template instead of the project,
// LUMVIK_DRIVE_ADD ("photo:NAME", "movie:NAME" of the library, "music:PATH", comma-separated) adds
// those first, and LUMVIK_DRIVE_QUALITY exports at another quality, saying when the export is
// chosen, when its progress runs and when the share screen shows (bench/export-start.py).
// Lines on standard output tell the bench when the activity begins and ends. From the window's
// close on, the driver walks no further, and each question the close brings is answered after
// a short while (saving "No", an export "Cancel export"). Each line names what happened (the
// close, a question, its answer, the window hidden) and the monotonic clock's time.

#include <QString>

namespace drive {

class Driver;

// The activities: "open", "play", "drag", "export", "import".
bool isCloseActivity(const QString& activity);
void planCloseActivity(Driver& driver, const QString& activity, const QString& libraryMovie);

}  // namespace drive
