#pragma once
// One activity of the editor for bench/closes.py, which closes the window at a random moment
// during it: the first saved project opened from the Projects tab, then played, a text's size
// slider dragged to and fro, an export at 720, or the library's movie imported through Media.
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
