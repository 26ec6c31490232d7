#include "lumvik/store/ProjectListWriter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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

using Kept = ProjectListWriter::Kept;
using KeptList = ProjectListWriter::KeptList;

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
            lock.unlock();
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

ProjectListWriter::ProjectListWriter(KeptList known) : state_(std::make_unique<State>()) {
    state_->kept = std::move(known);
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
}

void ProjectListWriter::write(const QString& path, QList<Entry> list, Done done) {
    {
        std::lock_guard lock(state_->mutex);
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

std::optional<ProjectListWriter::Kept> ProjectListWriter::elementAsStored(const Dictionary& form,
                                                                          QByteArrayView list,
                                                                          qsizetype begin,
                                                                          qsizetype end) {
    const QByteArray xml = propertyListElementXml(form);
    // The writer's element is the tag's lines with the indentation before and the line end after.
    const qsizetype open = xml.indexOf('<');
    const qsizetype close = xml.lastIndexOf('>') + 1;
    if (open < 0 || close <= open || begin < open || end > list.size() - (xml.size() - close) ||
        end - begin != close - open || QByteArrayView(xml) != list.sliced(begin - open, xml.size()))
        return std::nullopt;
    return keep(form, xml);
}

qsizetype ProjectListWriter::encodedByLastWrite() const {
    return state_->encoded;
}

}  // namespace lumvik
