#pragma once
// What runs that were killed leave in the documents folder and nothing names: the thumbnails of
// projects no saved list names (a save killed before its list was written, a delete killed after
// its list was) and the temporary movies of exports killed mid-way.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

namespace lumvik {

class ProjectManager;

// Removes from folder the temporaries of the movies the program writes there that no running
// writer holds (MovieWriter::removeStaleTemporaries) and, with thumbnails, the project thumbnails
// ("thumb_<time stamp>.png", as the editor names them) that are not in named and were last
// changed before since. Only those exact names go, case and all. Nothing else is touched, and no thumbnail at all while a copy of a list that could not be
// read is kept there ("projects.unreadable-*", "projects.skipped-*"): its projects may be put back.
// Returns the names removed. Any thread.
QStringList removeLeftovers(const QString& folder, bool thumbnails, const QSet<QString>& named,
                            const QDateTime& since);

// For a start that holds the documents folder's lock, after the list is read: removeLeftovers on
// a worker thread, with every file the saved projects name and this moment; thumbnails only when
// the list was read whole. GUI thread.
void removeLeftoversLater(const ProjectManager& store);

}  // namespace lumvik
