#include "lumvik/store/ProjectListWriter.h"

#include <QHash>
#include <QSet>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "lumvik/storedform/PropertyList.h"
#include "lumvik/storedform/StoredFile.h"

namespace lumvik {

namespace {

struct Job {
    QString path;
    QList<ProjectListWriter::Entry> list;
    QList<ProjectListWriter::Done> dones;
};

// A project's XML, compressed (a tenth of its size), with the form it was made from.
struct Kept {
    Dictionary form;
    QByteArray xml;
};
using KeptList = QHash<const void*, Kept>;

// list written to path piece by piece, one project's XML at a time. With kept, the XML of a
// form kept there is taken from it, and kept then holds the XML of every project of list.
bool writeList(const QString& path, const QList<ProjectListWriter::Entry>& list, KeptList* kept,
               QString* error) {
    if (list.isEmpty())
        return replaceFileAtomically(path, propertyListToXml(QVariantList()), error);
    const XmlListFrame& frame = propertyListFrame();
    KeptList next;
    if (kept) next.reserve(list.size());
    const auto piece = [&](qsizetype at) -> QByteArray {
        if (at == 0) return frame.head;
        if (at > list.size()) return frame.tail;
        const ProjectListWriter::Entry& entry = list[at - 1];
        if (!kept) return propertyListElementXml(entry.form);
        // The same shared form holds the same values: no one can change it while it is shared.
        if (const auto found = kept->constFind(entry.key);
            found != kept->cend() && found->form.isSharedWith(entry.form)) {
            next.insert(entry.key, *found);
            return qUncompress(found->xml);
        }
        QByteArray xml = propertyListElementXml(entry.form);
        next.insert(entry.key, Kept{entry.form, qCompress(xml, 1)});
        return xml;
    };
    const bool written = replaceFileAtomically(path, list.size() + 2, piece, error);
    if (kept) {
        // Cut short, next lacks the projects after the failure: the earlier XML stays for them.
        if (!written) next.insert(*kept);
        *kept = std::move(next);
    }
    return written;
}

}  // namespace

struct ProjectListWriter::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool running = false;  // a job is taken and not yet done
    bool stopping = false;
    KeptList kept;  // the thread's own
    std::thread thread;

    void run(QObject* answers) {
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
            const bool written = writeList(job.path, job.list, &kept, &error);
            job.list.clear();
            if (!job.dones.isEmpty())
                QMetaObject::invokeMethod(
                    answers,
                    [dones = std::move(job.dones), written, error] {
                        for (const Done& done : dones)
                            if (done) done(written, error);
                    },
                    Qt::QueuedConnection);
            lock.lock();
            running = false;
            changed.notify_all();
        }
    }
};

ProjectListWriter::ProjectListWriter()
    : state_(std::make_unique<State>()), answers_(std::make_unique<QObject>()) {
    state_->thread =
        std::thread([state = state_.get(), answers = answers_.get()] { state->run(answers); });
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
    QMetaObject::invokeMethod(
        answers_.get(), [done = std::move(done), written, error] { done(written, error); },
        Qt::QueuedConnection);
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

}  // namespace lumvik
