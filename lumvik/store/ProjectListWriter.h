#pragma once
// Writes the saved-project list on a thread of its own, so that a save holds its caller only for
// handing the list over: each project as its dictionary form, which is implicitly shared and so
// costs nothing to hand over while nobody changes it. The XML of each project is kept, compressed,
// with the form it was made from; a later write encodes again only the projects whose form is
// another one. The file is the XML property list of the list, byte for byte, replaced atomically.
//
// Before its first write it may encode ahead, at the lowest priority, the projects of the list
// read at a start (prepare), so that the first save after a start costs what later ones do.
//
// Writes are done in the order they are handed over. Writes that wait behind a running one are
// folded into the latest to the same file, which holds everything they held: each one's done is
// told the outcome of the write that carried it.

#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "lumvik/storedform/DictionaryForm.h"

namespace lumvik {

class ProjectListWriter {
  public:
    struct Entry {
        const void* key = nullptr;  // which project: the one whose XML is kept under this key
        Dictionary form;
    };
    using Done = std::function<void(bool written, const QString& error)>;

    // Answers on the thread that makes it, which must run an event loop for done to come.
    ProjectListWriter();
    // Waits for every write handed over; what prepare() was given is left at once, its encoding
    // abandoned rather than waited for.
    ~ProjectListWriter();
    ProjectListWriter(const ProjectListWriter&) = delete;
    ProjectListWriter& operator=(const ProjectListWriter&) = delete;

    // Queues a write of list to path and returns at once. done (if any) then gets, on the
    // writer's thread of answer, whether the file holds list or a later one, or one line why not
    // (the file then being as it was).
    void write(const QString& path, QList<Entry> list, Done done = {});
    // Tells done the outcome of a write that was not tried, in the same way as one that was.
    void answer(Done done, bool written, const QString& error);
    // Waits until every write handed over is done, or bound has passed (milliseconds::max(): for
    // ever); false when one is still waiting or running. The dones come later, through the event
    // loop.
    bool waitForWrites(std::chrono::milliseconds bound);

    // list written to path on the calling thread, nothing kept; false with one line in *error.
    static bool writeNow(const QString& path, const QList<Entry>& list, QString* error);

    // Before the first write: encodes the XML of list's forms ahead of it, on a thread of the
    // lowest priority, so that it takes the machine's idle time only. The first write then
    // takes each of them for an entry of the same key and the very same form, and encodes the
    // others. A write handed over ends it at once (what is not encoded yet, that write encodes),
    // as does the writer's end. Once a write was handed over, or a second time, it does nothing.
    void prepare(QList<Entry> list);
    // Waits until prepare()'s work is over (done, or ended by a write), at most bound
    // (milliseconds::max(): for ever); false when it still runs.
    bool waitForPrepared(std::chrono::milliseconds bound);

    // How many projects the last write finished encoding rather than taking from what was kept.
    qsizetype encodedByLastWrite() const;

  private:
    struct State;
    std::shared_ptr<State> state_;  // shared with the thread that encodes ahead
    std::unique_ptr<QObject> answers_;  // lives on the thread of answer
};

}  // namespace lumvik
