#include "lumvik/store/ProjectListWriter.h"

#include <pthread.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "lumvik/store/ProjectListReader.h"
#include "lumvik/storedform/PropertyList.h"
#include "lumvik/storedform/PropertyListGuard.h"
#include "lumvik/storedform/StoredFile.h"

namespace lumvik {

namespace {

struct Job {
    QString path;
    QList<ProjectListWriter::Entry> list;
    QList<ProjectListWriter::Done> dones;
};

// A project's XML, compressed (a tenth of its size), with the form it was made from and what the
// reader's check counts in it.
struct Kept {
    Dictionary form;
    QByteArray xml;
    XmlMarkupCount count;
};

using KeptList = QHash<const void*, Kept>;

// Each element of the list stands inside <plist> and <array>.
constexpr int kElementDepth = 2;

XmlMarkupCount countOf(const QByteArray& xml, int depth = kElementDepth) {
    return countXmlMarkup(xml.constData(), xml.constData() + xml.size(), depth);
}

Kept keep(const Dictionary& form, const QByteArray& xml) {
    return Kept{form, qCompress(xml, 1), countOf(xml)};
}

// Whether the next start could read a list of count projects, whose parts add up to markup, in
// bytes; reason says why not. The reader's own limits: a list beyond them would be written over
// the last one that can be read, and then refused whole.
bool readableList(qsizetype count, const XmlMarkupCount& markup, uint64_t bytes, QString* reason) {
    QString why;
    if (count > kMaxListedProjects)
        why = QCoreApplication::translate("ProjectListWriter", "more than %1 projects")
                  .arg(kMaxListedProjects);
    else if (xmlListFits(markup, bytes, &why))
        return true;
    *reason =
        QCoreApplication::translate("ProjectListWriter",
                                    "the list would be too large for the program to read back (%1)")
            .arg(why);
    return false;
}

// list written to path piece by piece, one project's XML at a time. With kept, the XML of a
// form kept there is taken from it, and kept then holds the XML of every project of list.
// *encoded counts the projects encoded afresh.
bool writeList(const QString& path, const QList<ProjectListWriter::Entry>& list, KeptList* kept,
               QString* error, qsizetype* encoded = nullptr) {
    if (list.isEmpty())
        return replaceFileAtomically(path, propertyListToXml(QVariantList()), error);
    const XmlListFrame& frame = propertyListFrame();
    KeptList next;
    if (kept) next.reserve(list.size());
    XmlMarkupCount markup = countOf(frame.head + frame.tail, 0);
    uint64_t bytes = 0;
    const auto element = [&](const ProjectListWriter::Entry& entry) -> QByteArray {
        // The same shared form holds the same values: no one can change it while it is shared.
        if (kept) {
            if (const auto found = kept->constFind(entry.key);
                found != kept->cend() && found->form.isSharedWith(entry.form)) {
                next.insert(entry.key, *found);
                markup += found->count;
                return qUncompress(found->xml);
            }
        }
        QByteArray xml = propertyListElementXml(entry.form);
        if (encoded) ++*encoded;
        if (kept) {
            markup += next.insert(entry.key, keep(entry.form, xml))->count;
        } else {
            markup += countOf(xml);
        }
        return xml;
    };
    const auto piece = [&](qsizetype at) -> QByteArray {
        QByteArray bytesOfPiece = at == 0            ? frame.head
                                  : at > list.size() ? frame.tail
                                                     : element(list[at - 1]);
        bytes += uint64_t(bytesOfPiece.size());
        return bytesOfPiece;
    };
    const auto readable = [&](QString* reason) {
        return readableList(list.size(), markup, bytes, reason);
    };
    const bool written = replaceFileAtomically(path, list.size() + 2, piece, error, readable);
    if (kept) {
        // Cut short, next lacks the projects after the failure: the earlier XML stays for them.
        if (!written) next.insert(*kept);
        *kept = std::move(next);
    }
    return written;
}

}  // namespace

// The outcome of a write, for the dones of the saves it carried.
struct Told {
    QList<ProjectListWriter::Done> dones;
    bool written = false;
    QString error;
};

struct ProjectListWriter::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    // Outcomes not yet told. They pass to the thread of answer under mutex, which a sanitizer
    // sees, with a bare event that carries nothing.
    std::deque<Told> told;
    QObject* answers = nullptr;
    bool running = false;  // a job is taken and not yet done
    bool stopping = false;
    KeptList kept;  // the thread's own
    std::atomic<qsizetype> encoded{0};
    std::thread thread;

    // Encoding ahead of the first write (prepare), on a thread of its own.
    QList<ProjectListWriter::Entry> preparing;
    qsizetype nextPrepared = 0;
    KeptList prepared;        // taken by the first write
    bool handedOver = false;  // a write was handed over: nothing more is prepared
    bool preparingRuns = false;
    std::thread preparer;

    void tell(Told outcome) {
        {
            std::lock_guard lock(mutex);
            told.push_back(std::move(outcome));
        }
        QCoreApplication::postEvent(answers, new QEvent(QEvent::User));
    }

    // On the thread of answer.
    void answer() {
        std::deque<Told> outcomes;
        {
            std::lock_guard lock(mutex);
            outcomes.swap(told);
        }
        for (const Told& outcome : outcomes)
            for (const Done& done : outcome.dones)
                if (done) done(outcome.written, outcome.error);
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            // What waits behind is newer and holds the whole list: one write carries them all.
            while (!jobs.empty() && jobs.front().path == job.path) {
                Job later = std::move(jobs.front());
                jobs.pop_front();
                later.dones = job.dones + later.dones;
                job = std::move(later);
            }
            running = true;
            // What was encoded ahead is the first write's; the rest it encodes itself.
            KeptList ready = std::move(prepared);
            prepared.clear();
            lock.unlock();
            kept.insert(ready);
            ready.clear();
            QString error;
            qsizetype fresh = 0;
            const bool written = writeList(job.path, job.list, &kept, &error, &fresh);
            encoded = fresh;
            job.list.clear();
            if (!job.dones.isEmpty()) tell({std::move(job.dones), written, error});
            lock.lock();
            running = false;
            changed.notify_all();
        }
    }

    // At the normal priority: a thread of lowered priority that still runs when the program
    // ends holds the process's end until the system gives it a CPU, tens of seconds on a busy
    // one. It gives way instead, resting after each project as long as that project took.
    void prepare() {
        pthread_setname_np(pthread_self(), "lumvik prepare");
        const auto stop = [this] { return stopping || handedOver; };
        std::unique_lock lock(mutex);
        while (!stop() && nextPrepared < preparing.size()) {
            const ProjectListWriter::Entry entry = preparing[nextPrepared++];
            lock.unlock();
            const auto began = std::chrono::steady_clock::now();
            Kept made = keep(entry.form, propertyListElementXml(entry.form));
            const auto took = std::chrono::steady_clock::now() - began;
            lock.lock();
            if (!handedOver) prepared.insert(entry.key, std::move(made));
            changed.wait_for(lock, took, stop);
        }
        // Forms the GUI thread has dropped since are freed here, outside the lock.
        const QList<ProjectListWriter::Entry> given = std::exchange(preparing, {});
        preparingRuns = false;
        changed.notify_all();
        lock.unlock();
    }
};

namespace {

class Answers : public QObject {
  public:
    explicit Answers(std::function<void()> answer) : answer_(std::move(answer)) {}
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        answer_();
        return true;
    }

  private:
    std::function<void()> answer_;
};

}  // namespace

ProjectListWriter::ProjectListWriter() : state_(std::make_shared<State>()) {
    answers_ = std::make_unique<Answers>([state = state_.get()] { state->answer(); });
    state_->answers = answers_.get();
    state_->thread = std::thread([state = state_.get()] { state->run(); });
}

ProjectListWriter::~ProjectListWriter() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    state_->thread.join();
    // Left to end by itself: on a busy machine, even the one project it is encoding could hold
    // the program's end. It shares the state.
    if (state_->preparer.joinable()) state_->preparer.detach();
}

void ProjectListWriter::write(const QString& path, QList<Entry> list, Done done) {
    {
        std::lock_guard lock(state_->mutex);
        state_->handedOver = true;
        state_->jobs.push_back(Job{path, std::move(list), {std::move(done)}});
    }
    state_->changed.notify_all();
}

void ProjectListWriter::answer(Done done, bool written, const QString& error) {
    state_->tell({{std::move(done)}, written, error});
}

bool ProjectListWriter::waitForWrites(std::chrono::milliseconds bound) {
    std::unique_lock lock(state_->mutex);
    const auto done = [this] { return state_->jobs.empty() && !state_->running; };
    if (bound == std::chrono::milliseconds::max()) {
        state_->changed.wait(lock, done);
        return true;
    }
    return state_->changed.wait_for(lock, bound, done);
}

bool ProjectListWriter::writeNow(const QString& path, const QList<Entry>& list, QString* error) {
    return writeList(path, list, nullptr, error);
}

void ProjectListWriter::prepare(QList<Entry> list) {
    std::lock_guard lock(state_->mutex);
    if (state_->handedOver || state_->preparer.joinable() || list.isEmpty()) return;
    state_->preparing = std::move(list);
    state_->preparingRuns = true;
    try {
        state_->preparer = std::thread([state = state_] { state->prepare(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first write encodes everything, as it would have.
        state_->preparing.clear();
        state_->preparingRuns = false;
    }
}

bool ProjectListWriter::waitForPrepared(std::chrono::milliseconds bound) {
    std::unique_lock lock(state_->mutex);
    const auto over = [this] { return !state_->preparingRuns; };
    if (bound == std::chrono::milliseconds::max()) {
        state_->changed.wait(lock, over);
        return true;
    }
    return state_->changed.wait_for(lock, bound, over);
}

qsizetype ProjectListWriter::encodedByLastWrite() const {
    return state_->encoded;
}

}  // namespace lumvik
