#pragma once
// `lumvik-bench first-save FOLDER [--at-once]`: the cost of the first save after a start. Loads
// FOLDER's "projects" as the program's start does, waits until the projects read are encoded
// ahead for saving (--at-once: does not, as when the program must end right after its start),
// then saves the untouched list off the thread as the editor does and waits for it: the file is
// written again with the same bytes.

#include <QStringList>

namespace lumvik::bench {

// The command: prints "projects: N", "load seconds: S", "prepared seconds: S" (from the load's
// end until its projects are encoded ahead), "save seconds: S" and "encoded: K" (the projects the
// save had to encode). Exit 0, or 1 with one line on standard error.
int runFirstSave(const QStringList& arguments);

}  // namespace lumvik::bench
