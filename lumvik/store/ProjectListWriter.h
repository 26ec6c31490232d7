#pragma once
// Writes the saved-project list on a thread of its own, so that a save holds its caller only for
// handing the list over: each project as its dictionary form, which is implicitly shared and so
// costs nothing to hand over while nobody changes it. The XML of each project is kept, compressed,
// with the form it was made from; a later write encodes again only the projects whose form is
// another one. The file is the XML property list of the list, byte for byte, replaced atomically.
//
// A writer may start knowing the XML of projects read from a list it wrote (see elementAsStored),
// so that its first write after a start encodes only what changed since, as later ones do.
//
// Writes are done in the order they are handed over. Writes that wait behind a running one are
// folded into the latest to the same file, which holds everything they held: each one's done is
// told the outcome of the write that carried it.

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "lumvik/storedform/DictionaryForm.h"
#include "lumvik/storedform/PropertyListGuard.h"

namespace lumvik {

class ProjectListWriter {
  public:
    struct Entry {
        const void* key = nullptr;  // which project: the one whose XML is kept under this key
        Dictionary form;
    };
    using Done = std::function<void(bool written, const QString& error)>;
    // A project's XML as written, compressed (a tenth of its size), with the form it was made
    // from and what the reader's check counts in it.
    struct Kept {
        Dictionary form;
        QByteArray xml;
        XmlMarkupCount count;
    };
    using KeptList = QHash<const void*, Kept>;

    // Answers on the thread that makes it, which must run an event loop for done to come. known:
    // XML already written, by key, used as the writer's own for an entry of that key and form.
    explicit ProjectListWriter(KeptList known = {});
    // Waits for every write handed over.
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

    // form kept as this writer writes it, when the element at [begin, end) of the XML list text
    // (from its opening to its closing tag) stands there in those very bytes, with the
    // indentation and line ends the writer puts around an element; nullopt otherwise (a list laid
    // out by another program, or an element that does not hold form). Safe on any thread.
    static std::optional<Kept> elementAsStored(const Dictionary& form, QByteArrayView list,
                                               qsizetype begin, qsizetype end);

    // How many projects the last write finished encoding rather than taking from what was kept.
    qsizetype encodedByLastWrite() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
    std::unique_ptr<QObject> answers_;  // lives on the thread of answer
};

}  // namespace lumvik
