#pragma once
// Reading a stored project list quickly. A large XML list of the plain shape that the program
// writes is cut into runs of whole elements, which worker threads parse and build projects from,
// handing them to the calling thread in order; anything else (small or binary lists, unusual XML,
// a run that will not parse) is read whole and built on the calling thread. Either way the result
// is the one a whole-file read gives. A project made on a worker is touched by no thread but its
// maker until it is handed over.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "lumvik/model/Project.h"

namespace lumvik {

// Projects a list may hold: even an empty element makes a whole project, with its history, so
// the count is held apart from the reader's budget of values (a million empty elements fit in a
// few megabytes). Real lists hold hundreds.
constexpr qsizetype kMaxListedProjects = 1 << 15;

// How reading one stored list went.
struct ProjectListReading {
    enum class Outcome { read, missing, unreadable };
    Outcome outcome = Outcome::missing;
    qsizetype loaded = 0;   // projects appended
    qsizetype skipped = 0;  // elements of the list that were not dictionaries
    QString error;          // one line naming the file when the outcome is not read
    // Unreadable only for its size (more bytes, values or projects than a list may hold), not
    // for a break: nothing of it was read.
    bool tooLarge = false;
};

// Appends to *projects one project per dictionary of the list at path, in order; elements that
// are not dictionaries are counted as skipped. Of an XML list that cannot be read whole (cut
// short by a full disk, garbled by hand) it appends the projects among the whole elements before
// the break, counted in loaded, and the outcome is unreadable.
ProjectListReading readProjectList(const QString& path, QList<ProjectPtr>* projects);

// The root array of the XML list xml read the way a large list is read, in runs of about
// runBytes bytes parsed by worker threads; nullopt when a large list of that text would be read
// whole instead (not the plain shape, or a run that will not parse). Whenever it gives a list,
// that list is the one a whole-file read gives. For tests and the fuzz target.
std::optional<QVariantList> readListInRuns(const QByteArray& xml, qsizetype runBytes);

// [begin, end) byte offsets of one element of the root array.
struct ElementRange {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The elements of the root array of an XML property list, when xml has the plain shape: an XML
// declaration (UTF-8), comments, a DOCTYPE without internal declarations, then <plist> holding one
// non-empty <array> and nothing after it but comments. nullopt otherwise, and for nesting deeper
// than the property-list reader allows.
std::optional<std::vector<ElementRange>> splitRootArray(QByteArrayView xml);

// The whole elements at the start of the root array of an XML property list that breaks off or
// goes wrong further on (cut short by a full disk, garbled by hand); empty when the list does not
// start in the plain shape.
std::vector<ElementRange> leadingRootElements(QByteArrayView xml);

}  // namespace lumvik
