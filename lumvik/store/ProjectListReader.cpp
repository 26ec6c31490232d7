#include "lumvik/store/ProjectListReader.h"

#include <plist/plist.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantList>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <numeric>
#include <system_error>
#include <thread>

#include "lumvik/storedform/PropertyList.h"
#include "lumvik/storedform/PropertyListGuard.h"

namespace lumvik {

namespace {

// Below this size threads cost more than they save.
constexpr qint64 kSplitFrom = 1 << 20;
// Bytes of XML per run: small enough to share the work out, large enough that a run's text cache
// (see PropertyList.cpp) pays off.
constexpr qsizetype kRunBytes = 256 << 10;

struct Run {
    qsizetype begin = 0, end = 0;  // bytes of the run's elements
    qsizetype count = 0;           // elements in it
};

std::vector<Run> runsOf(const std::vector<ElementRange>& elements, qsizetype runBytes) {
    std::vector<Run> runs;
    for (const ElementRange& element : elements) {
        if (runs.empty() || runs.back().end - runs.back().begin >= runBytes)
            runs.push_back({element.begin, element.end, 0});
        runs.back().end = element.end;
        ++runs.back().count;
    }
    return runs;
}

// The projects of elements, in order; the elements that are not dictionaries are counted.
void build(const QVariantList& elements, QList<ProjectPtr>* built, qsizetype* skipped) {
    for (const QVariant& element : elements) {
        if (element.typeId() != QMetaType::QVariantMap) {
            ++*skipped;
            continue;
        }
        built->append(Project::initWithDictionary(element.toMap()));
    }
}

// The projects built from one run, with the count of its elements that are not projects. Kept
// outside RunParser: a nested class with member initialisers is not yet default-constructible
// inside its enclosing class for clang, which the fuzz build uses.
struct BuiltRun {
    QList<ProjectPtr> projects;
    qsizetype skipped = 0;
};

// Runs parsed by worker threads, handed to the consumer in order. The consumer gives each run
// back once it is done with it and the workers free it: freeing a parsed run is a good share of
// the work, and memory is best freed by the thread whose allocator arena made it. Made to build
// projects, the workers also build each run's projects and free its elements themselves: building
// is most of the work of a start with thousands of saved projects.
class RunParser {
  public:
    RunParser(const QByteArray& xml, std::vector<Run> runs, bool buildProjects = false)
        : xml_(xml), runs_(std::move(runs)), slots_(runs_.size()), buildProjects_(buildProjects) {}

    ~RunParser() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        work_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    // False when no thread could be started.
    bool start() {
        const unsigned count = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1,
                                                    unsigned(std::min<size_t>(runs_.size(), 16)));
        try {
            for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            if (workers_.empty()) return false;
        }
        return true;
    }

    size_t runCount() const { return runs_.size(); }

    // The elements of run i once parsed; nullopt when it did not parse into that many elements.
    // Memory refused to its worker is refused here, as to a whole read.
    std::optional<QVariantList> take(size_t i) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return slots_[i].done; });
        if (slots_[i].outOfMemory) throw std::bad_alloc();
        return std::move(slots_[i].elements);
    }
    // Made to build projects: the projects of run i once built, with the count of its elements
    // that are not projects; nullopt when it did not parse into as many elements as it has.
    std::optional<BuiltRun> takeBuilt(size_t i) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return slots_[i].done; });
        if (slots_[i].outOfMemory) throw std::bad_alloc();
        return std::move(slots_[i].built);
    }

    // Hands a run that is no longer needed to the workers to free.
    void giveBack(QVariantList elements) {
        {
            std::lock_guard lock(mutex_);
            spent_.push_back(std::move(elements));
        }
        work_.notify_one();
    }

  private:
    struct Slot {
        bool done = false;
        bool outOfMemory = false;
        std::optional<QVariantList> elements;
        std::optional<BuiltRun> built;
    };

    void work() {
        for (;;) {
            QVariantList spent;
            size_t run = runs_.size();
            {
                std::unique_lock lock(mutex_);
                work_.wait(lock, [&] { return stop_ || !spent_.empty() || next_ < runs_.size(); });
                if (!spent_.empty()) {
                    spent = std::move(spent_.back());
                    spent_.pop_back();
                } else if (!stop_) {
                    run = next_++;
                } else {
                    return;
                }
            }
            if (run < runs_.size()) parseOrFail(run);
            // spent is freed here, outside the lock.
        }
    }

    // Memory refused while parsing a run is the consumer's to answer: its thread ends nothing.
    void parseOrFail(size_t i) {
        try {
            parse(i);
        } catch (const std::bad_alloc&) {
            {
                std::lock_guard lock(mutex_);
                slots_[i] = {};
                slots_[i].done = slots_[i].outOfMemory = true;
            }
            ready_.notify_all();
        }
    }

    void parse(size_t i) {
        const Run& run = runs_[i];
        QByteArray text;
        text.reserve(run.end - run.begin + 64);
        text.append("<plist version=\"1.0\"><array>")
            .append(QByteArrayView(xml_).sliced(run.begin, run.end - run.begin))
            .append("</array></plist>");
        std::optional<QVariant> value = propertyListFromData(text);
        std::optional<QVariantList> elements;
        if (value && value->typeId() == QMetaType::QVariantList) {
            QVariantList list = value->toList();
            value.reset();
            if (list.size() == run.count) elements = std::move(list);
        }
        std::optional<BuiltRun> built;
        if (buildProjects_ && elements) {
            built.emplace();
            build(*elements, &built->projects, &built->skipped);
            elements.reset();
        }
        {
            std::lock_guard lock(mutex_);
            slots_[i] = {true, false, std::move(elements), std::move(built)};
        }
        ready_.notify_all();
    }

    const QByteArray& xml_;
    const std::vector<Run> runs_;
    std::vector<Slot> slots_;  // guarded by mutex_
    std::vector<QVariantList> spent_;
    size_t next_ = 0;
    const bool buildProjects_;
    bool stop_ = false;
    std::mutex mutex_;
    std::condition_variable ready_;  // a slot is done
    std::condition_variable work_;   // a run to parse, a run to free, or stop
    std::vector<std::thread> workers_;
};

// The runs of xml's root array, or nullopt when xml is not a plain list. The runs are parsed apart
// from the text around them, so that text is read here as the whole-file read would read it:
// the list with its elements left out must read as an empty list, or the list is not taken in
// runs (and the whole-file read then refuses it with its own reason).
std::optional<std::vector<Run>> plainRuns(const QByteArray& xml, qsizetype runBytes) {
    const std::optional<std::vector<ElementRange>> elements = splitRootArray(xml);
    if (!elements) return std::nullopt;
    const QByteArray frame = QByteArray(xml.constData(), elements->front().begin)
                                 .append(QByteArrayView(xml).sliced(elements->back().end));
    const std::optional<QVariant> empty = propertyListFromData(frame);
    if (!empty || empty->typeId() != QMetaType::QVariantList || !empty->toList().isEmpty())
        return std::nullopt;
    return runsOf(*elements, runBytes);
}

QString tooManyProjects(qsizetype count) {
    return QStringLiteral("it holds %1 elements, more than the %2 projects a list may hold")
        .arg(count)
        .arg(kMaxListedProjects);
}

// The projects of a large plain XML list, or nullopt when it is not one or a run fails (or when
// it holds too many elements, with *reading's error saying so).
std::optional<QList<ProjectPtr>> readInRuns(const QByteArray& xml, ProjectListReading* reading) {
    std::optional<std::vector<Run>> runs = plainRuns(xml, kRunBytes);
    if (!runs) return std::nullopt;
    const qsizetype count =
        std::accumulate(runs->begin(), runs->end(), qsizetype(0),
                        [](qsizetype n, const Run& run) { return n + run.count; });

    if (count > kMaxListedProjects) {
        reading->error = tooManyProjects(count);
        reading->tooLarge = true;
        return std::nullopt;
    }
    RunParser parser(xml, std::move(*runs), true);
    if (!parser.start()) return std::nullopt;
    QList<ProjectPtr> built;
    built.reserve(count);
    qsizetype skipped = 0;
    for (size_t i = 0; i < parser.runCount(); ++i) {
        std::optional<BuiltRun> run = parser.takeBuilt(i);
        if (!run) return std::nullopt;
        built.append(std::move(run->projects));
        skipped += run->skipped;
    }
    reading->skipped = skipped;
    return built;
}

// For a list that cannot be read whole: appends one project per dictionary among the elements
// before the first one that is broken, in order, and returns how many were appended. Binary lists
// give nothing.
qsizetype recoverLeadingProjects(const QByteArray& xml, QList<ProjectPtr>* projects) {
    qsizetype recovered = 0;
    for (const ElementRange& range : leadingRootElements(xml)) {
        if (recovered == kMaxListedProjects) break;
        QByteArray text("<plist version=\"1.0\"><array>");
        text.append(QByteArrayView(xml).sliced(range.begin, range.end - range.begin))
            .append("</array></plist>");
        const std::optional<QVariant> value = propertyListFromData(text);
        if (!value || value->typeId() != QMetaType::QVariantList || value->toList().size() != 1)
            break;
        const QVariant element = value->toList().constFirst();
        if (element.typeId() != QMetaType::QVariantMap) continue;
        projects->append(Project::initWithDictionary(element.toMap()));
        ++recovered;
    }
    return recovered;
}

}  // namespace

std::optional<QVariantList> readListInRuns(const QByteArray& xml, qsizetype runBytes) {
    std::optional<std::vector<Run>> runs = plainRuns(xml, std::max<qsizetype>(1, runBytes));
    if (!runs) return std::nullopt;
    RunParser parser(xml, std::move(*runs));
    if (!parser.start()) return std::nullopt;
    QVariantList list;
    for (size_t i = 0; i < parser.runCount(); ++i) {
        std::optional<QVariantList> run = parser.take(i);
        if (!run) return std::nullopt;
        list.append(std::move(*run));
    }
    return list;
}

namespace {

ProjectListReading readOrThrow(const QString& path, QList<ProjectPtr>* projects) {
    ProjectListReading reading;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        reading.error = QStringLiteral("Cannot read project list %1: no such file")
                            .arg(QDir::toNativeSeparators(path));
        return reading;
    }
    reading.outcome = ProjectListReading::Outcome::unreadable;
    const auto refuse = [&](const QString& reason) {
        reading.error = propertyListReadError(path, reason);
        return reading;
    };

    QString reason;
    const std::optional<QByteArray> bytes = readPropertyListBytes(path, &reason);
    if (!bytes) {
        reading.tooLarge = quint64(info.size()) > kMaxPropertyListBytes;
        return refuse(reason);
    }
    // Runs are parsed apart, each within the reader's limits: the whole list is held to them
    // here, so that a large list of tiny elements builds no more than a whole read would. A list
    // beyond them is refused whole: its first elements are no saved work anyone could have made.
    const bool binary = plist_is_binary(bytes->constData(), uint32_t(bytes->size()));
    const bool safe = binary
                          ? binaryShapeIsSafe(reinterpret_cast<const uchar*>(bytes->constData()),
                                              size_t(bytes->size()), &reason, &reading.tooLarge)
                          : xmlMarkupIsSafe(bytes->constData(), bytes->constData() + bytes->size(),
                                            &reason, &reading.tooLarge);
    if (!safe && reading.tooLarge) return refuse(reason);

    if (bytes->size() >= kSplitFrom) {
        if (std::optional<QList<ProjectPtr>> built = readInRuns(*bytes, &reading)) {
            reading.outcome = ProjectListReading::Outcome::read;
            reading.loaded = built->size();
            projects->append(std::move(*built));
            return reading;
        }
        if (!reading.error.isEmpty()) return refuse(reading.error);
    }

    std::optional<QVariant> stored = propertyListFromData(*bytes, &reason);
    if (stored && stored->typeId() != QMetaType::QVariantList) {
        reading.error = QStringLiteral("Cannot read project list %1: the top level is not an array")
                            .arg(QDir::toNativeSeparators(path));
        stored.reset();
    } else if (!stored) {
        reading.error = propertyListReadError(path, reason);
    }
    if (!stored) {
        // The whole projects before the break are the user's work too.
        reading.loaded = recoverLeadingProjects(*bytes, projects);
        return reading;
    }
    const QVariantList elements = stored->toList();
    stored.reset();  // the list shares its elements; this keeps one copy alive, not two
    if (elements.size() > kMaxListedProjects) {
        reading.tooLarge = true;
        return refuse(tooManyProjects(elements.size()));
    }
    QList<ProjectPtr> built;
    built.reserve(elements.size());
    build(elements, &built, &reading.skipped);
    reading.outcome = ProjectListReading::Outcome::read;
    reading.loaded = built.size();
    projects->append(std::move(built));
    return reading;
}

}  // namespace

ProjectListReading readProjectList(const QString& path, QList<ProjectPtr>* projects) {
    const qsizetype before = projects->size();
    try {
        return readOrThrow(path, projects);
    } catch (const std::bad_alloc&) {
        // A list the process cannot find the memory for (as under an address-space limit) is
        // refused as one too large for any process: none of it is kept, and the file goes aside
        // unread instead of ending the start.
        projects->erase(projects->begin() + before, projects->end());
        ProjectListReading reading;
        reading.outcome = ProjectListReading::Outcome::unreadable;
        reading.tooLarge = true;
        reading.error = propertyListReadError(
            path, QCoreApplication::translate("PropertyList", "too large to be held in memory"));
        return reading;
    }
}

}  // namespace lumvik
