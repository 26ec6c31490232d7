#pragma once
// `lumvik-bench first-save FOLDER`: the cost of the first save after a start. Loads FOLDER's
// "projects" as the program's start does, then saves the untouched list off the thread as the
// editor does and waits for it: the file is written again with the same bytes.

#include <QStringList>

namespace lumvik::bench {

// The command: prints "projects: N", "load seconds: S", "save seconds: S" and "encoded: K" (the
// projects the save had to encode). Exit 0, or 1 with one line on standard error.
int runFirstSave(const QStringList& arguments);

}  // namespace lumvik::bench
