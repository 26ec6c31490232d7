// Saving the project list off the GUI thread: the file is what saving on the spot writes, byte
// for byte; saves land in the order they were made and the latest wins; a failure is told and
// leaves the file as it was; ending the program waits for the save being written.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTest>
#include <chrono>
#include <numeric>

#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "ModelFixture.h"
#include "StoreTestSupport.h"
#include "lumvik/store/ProjectManager.h"
#include "lumvik/storedform/PropertyListGuard.h"

namespace lumvik::testing {
namespace {

using std::chrono::milliseconds;

struct Outcome {
    bool told = false;
    bool written = false;
    QString error;
};

class ProjectSavingTest : public ModelFixture {
  protected:
    QString store() const { return document("projects"); }

    // A project of many text layers, whose list takes a while to write.
    static ProjectPtr bulkyProject(const QString& createTime, int layers = 60) {
        Dictionary form = projectForm(createTime);
        const Dictionary text = TextInfo::initWithDictionary({})->toDictionary();
        form.insert("textArray", QVariantList(layers, text));
        return Project::initWithDictionary(form);
    }
    // Saves manager's list later, and waits for the outcome.
    static Outcome saveAndWait(ProjectManager& manager, const ProjectPtr& changed) {
        Outcome outcome;
        manager.saveLater(changed, [&outcome](bool written, const QString& error) {
            outcome = {true, written, error};
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.told; }, 60000));
        return outcome;
    }
    // The file holds exactly projects, as writing them on the spot writes them.
    void expectStored(const QList<ProjectPtr>& projects) {
        EXPECT_TRUE(readBytes(store()) == propertyListToXml(formsOf(projects)));
        ProjectManager reread;
        reread.load();
        EXPECT_EQ(formsOf(reread.projects), formsOf(projects));
    }
};

TEST_F(ProjectSavingTest, ALaterSaveWritesTheProjectItNamesAsItIsNowAndTheList) {
    {
        ProjectManager first;
        for (const char* date : {"a", "b", "c"}) first.projects.append(bulkyProject(date, 3));
        ASSERT_TRUE(first.save());
    }
    ProjectManager manager;
    manager.load();
    ASSERT_EQ(manager.projects.size(), 3);
    const QList<ProjectPtr> read = manager.projects;

    const struct {
        const char* name;
        std::function<ProjectPtr()> change;  // the project changed, if any
    } steps[] = {
        {"one project changed in place",
         [&] {
             read[1]->createTime = "b changed";
             return read[1];
         }},
        {"a project added at the end",
         [&] {
             manager.projects.append(bulkyProject("d", 2));
             return manager.projects.last();
         }},
        {"a project removed, none changed",
         [&] {
             manager.projects.removeOne(read[0]);
             return ProjectPtr();
         }},
        {"the same project changed again",
         [&] {
             read[1]->textArray.removeLast();
             read[1]->rebuildLayerList();
             return read[1];
         }},
        {"another one changed",
         [&] {
             read[2]->ratioIndex = 3;
             return read[2];
         }},
        {"all removed",
         [&] {
             manager.projects.clear();
             return ProjectPtr();
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const ProjectPtr changed = step.change();
        const Outcome outcome = saveAndWait(manager, changed);
        EXPECT_TRUE(outcome.written) << outcome.error.toStdString();
        expectStored(manager.projects);
    }
}

// A start encodes the projects it read ahead of the first save: once that is done, the first save
// encodes only what changed since, whoever laid the list out, and writes what encoding every
// project writes.
TEST_F(ProjectSavingTest, TheFirstSaveAfterAStartEncodesOnlyWhatChanged) {
    constexpr int kProjects = 12;
    const auto laidOutElsewhere = [](QByteArray xml) {
        // Another program's indentation: spaces for tabs.
        for (qsizetype tab = xml.indexOf("\n\t"); tab >= 0; tab = xml.indexOf("\n\t", tab + 2))
            xml[tab + 1] = ' ';
        return xml;
    };
    const struct {
        const char* name;
        bool elsewhere;
    } cases[] = {
        {"a list this program wrote", false},
        {"a list laid out elsewhere", true},
    };
    QList<ProjectPtr> made;
    for (int i = 0; i < kProjects; ++i) made.append(bulkyProject(QString::number(i), 20));
    const QByteArray own = propertyListToXml(formsOf(made));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray stored = c.elsewhere ? laidOutElsewhere(own) : own;
        ASSERT_EQ(stored == own, !c.elsewhere);
        writeFile(store(), stored);
        ProjectManager manager;
        manager.load();
        ASSERT_EQ(manager.projects.size(), kProjects);
        ASSERT_TRUE(manager.waitForPreparedSaving(milliseconds::max()));
        Outcome outcome = saveAndWait(manager, nullptr);
        EXPECT_TRUE(outcome.written) << outcome.error.toStdString();
        EXPECT_EQ(manager.encodedByLastSave(), 0);
        EXPECT_TRUE(readBytes(store()) == own);

        // A project changed in place is never taken for the one read.
        writeFile(store(), stored);
        ProjectManager edited;
        edited.load();
        ASSERT_TRUE(edited.waitForPreparedSaving(milliseconds::max()));
        edited.projects[0]->createTime = "changed";
        outcome = saveAndWait(edited, edited.projects[0]);
        EXPECT_TRUE(outcome.written) << outcome.error.toStdString();
        EXPECT_EQ(edited.encodedByLastSave(), 1);
        expectStored(edited.projects);
    }
}

// What is encoded ahead is taken only for an entry of its key and its very form; a write handed
// over before it is done encodes the rest, and ends it. Whatever was ready, the file is the one
// written with nothing ready.
TEST_F(ProjectSavingTest, AWriteTakesWhatWasEncodedAheadOnlyForTheSameForm) {
    constexpr int kProjects = 12;
    QList<ProjectPtr> projects;
    QList<ProjectListWriter::Entry> list;
    for (int i = 0; i < kProjects; ++i) {
        projects.append(bulkyProject(QString::number(i), 20));
        list.append({projects.last().get(), projects.last()->toDictionary()});
    }
    QList<ProjectListWriter::Entry> changed = list;
    changed[3].form = bulkyProject("another form", 20)->toDictionary();
    const struct {
        const char* name;
        qsizetype ahead;  // entries encoded ahead, all of them waited for (-1: none waited for)
        QList<ProjectListWriter::Entry> written;
        qsizetype encoded;  // -1: any number
    } cases[] = {
        {"nothing ahead", 0, list, kProjects},
        {"half of them ahead", kProjects / 2, list, kProjects - kProjects / 2},
        {"all of them ahead", kProjects, list, 0},
        {"one form changed since", kProjects, changed, 1},
        {"a write at once, while they are encoded", -1, list, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        ASSERT_TRUE(ProjectListWriter::writeNow(store(), c.written, &error)) << error.toStdString();
        const QByteArray expected = readBytes(store());
        QFile::remove(store());
        ProjectListWriter writer;
        writer.prepare(c.ahead < 0 ? list : list.mid(0, c.ahead));
        if (c.ahead >= 0) {
            ASSERT_TRUE(writer.waitForPrepared(milliseconds::max()));
        }
        writer.write(store(), c.written);
        ASSERT_TRUE(writer.waitForWrites(milliseconds::max()));
        EXPECT_TRUE(readBytes(store()) == expected);
        if (c.encoded >= 0) {
            EXPECT_EQ(writer.encodedByLastWrite(), c.encoded);
        }
        // A write ends it; nothing is encoded ahead after one.
        EXPECT_TRUE(writer.waitForPrepared(milliseconds::max()));
        writer.prepare(list);
        EXPECT_TRUE(writer.waitForPrepared(milliseconds(0)));
    }
}

// The threads of this process that encode ahead and have had CPU time, each with its nice value.
QMap<int, int> encodingAheadAtWork() {
    QMap<int, int> found;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/self/task/" + task + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open || line.mid(open + 1, close - open - 1) != "lumvik prepare")
            continue;
        // The fields after the name, which is in parentheses and may hold spaces.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 17) continue;
        const qlonglong cpuTicks = fields[11].toLongLong() + fields[12].toLongLong();
        if (cpuTicks > 0) found.insert(task.toInt(), fields[16].toInt());
    }
    return found;
}

// The writer's end leaves what it encodes ahead to end by itself, and that runs at the program's
// own priority: the process ends only once each of its threads has been given a CPU to end on,
// which takes tens of seconds on a busy machine for a thread of lowered priority.
TEST_F(ProjectSavingTest, TheWritersEndLeavesTheEncodingAheadBehind) {
    // Those an earlier test left have ended.
    ASSERT_TRUE(QTest::qWaitFor([] { return encodingAheadAtWork().isEmpty(); }, 300000));
    const ProjectPtr large = bulkyProject("large", 4000);
    int encoding = 0;
    {
        ProjectListWriter writer;
        writer.prepare({{large.get(), large->toDictionary()}});
        ASSERT_TRUE(QTest::qWaitFor([] { return !encodingAheadAtWork().isEmpty(); }, 60000));
        encoding = encodingAheadAtWork().firstKey();
        EXPECT_EQ(encodingAheadAtWork().value(encoding), ::getpriority(PRIO_PROCESS, 0))
            << "it runs at a lowered priority";
        ASSERT_FALSE(writer.waitForPrepared(milliseconds(0))) << "encoded before it was seen at work";
    }
    const QString task = "/proc/self/task/" + QString::number(encoding);
    EXPECT_TRUE(QFileInfo::exists(task)) << "the writer's end waited for the encoding ahead";
    // Left alone, it ends by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(task); }, 300000));
}

TEST_F(ProjectSavingTest, SavesAreWrittenInTheirOrderAndTheLatestWins) {
    ProjectManager manager;
    for (int i = 0; i < 40; ++i) manager.projects.append(bulkyProject(QString::number(i)));
    const ProjectPtr edited = manager.projects[7];
    QList<int> told;
    constexpr int kSaves = 12;
    for (int i = 0; i < kSaves; ++i) {
        edited->createTime = QStringLiteral("edit %1").arg(i);
        manager.saveLater(edited, [&told, i](bool written, const QString& error) {
            EXPECT_TRUE(written) << error.toStdString();
            told.append(i);
        });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == kSaves; }, 60000));
    QList<int> inOrder(kSaves);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(told, inOrder);
    expectStored(manager.projects);
    EXPECT_EQ(formsOf(manager.projects)[7].toMap()["createTime"], "edit 11");
}

TEST_F(ProjectSavingTest, AFailedSaveIsToldAndLeavesTheFileAsItWas) {
    const struct {
        const char* name;
        std::function<void(ProjectManager&)> spoil;
    } cases[] = {
        {"the disk full", [](ProjectManager&) {}},
        {"saving refused", [](ProjectManager& m) { m.refuseSaving("another program runs"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectManager manager;
        manager.projects.append(bulkyProject("old", 1));
        ASSERT_TRUE(manager.save());
        const QByteArray old = readBytes(store());
        c.spoil(manager);
        for (int i = 0; i < 20; ++i) manager.projects.append(bulkyProject("new"));
        LogCapture log;
        Outcome outcome;
        {
            // The new list needs far more room than the old one: the disk fills up mid-write.
            FileSizeLimit limit(rlim_t(old.size()));
            ASSERT_TRUE(limit.active());
            outcome = saveAndWait(manager, manager.projects.last());
        }
        EXPECT_TRUE(outcome.told);
        EXPECT_FALSE(outcome.written);
        EXPECT_FALSE(outcome.error.isEmpty());
        EXPECT_FALSE(outcome.error.contains('\n'));
        ASSERT_EQ(log.captured().size(), 1);
        EXPECT_TRUE(log.captured()[0].startsWith("ProjectManager: "));
        EXPECT_TRUE(readBytes(store()) == old);
        EXPECT_EQ(
            QDir(documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"projects"});
    }
}

// A list the next start would refuse for its size is never written over the last one it can
// read: the writer holds it to the reader's own limits.
TEST_F(ProjectSavingTest, AListTheReaderWouldRefuseIsNotWritten) {
    const auto keys = [](int count) {
        Dictionary form;
        for (int i = 0; i < count; ++i) form.insert(QString::number(i), i);
        return form;
    };
    const auto entries = [](qsizetype count, const Dictionary& form) {
        QList<ProjectListWriter::Entry> list;
        for (qsizetype i = 0; i < count; ++i) list.append({nullptr, form});
        return list;
    };
    const Dictionary manyDictionaries{{"layers", QVariantList(40000, Dictionary())}};
    const struct {
        const char* name;
        QList<ProjectListWriter::Entry> list;
        bool refused;
    } cases[] = {
        {"a dictionary of as many keys as may be", entries(1, keys(kMaxDictionaryKeys)), false},
        {"a dictionary of too many keys", entries(1, keys(kMaxDictionaryKeys + 1)), true},
        {"too many projects", entries(kMaxListedProjects + 1, Dictionary()), true},
        {"too many dictionaries for its size", entries(1, manyDictionaries), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectManager old;
        old.projects.append(bulkyProject("old", 1));
        ASSERT_TRUE(old.save());
        const QByteArray before = readBytes(store());
        QString error;
        EXPECT_EQ(ProjectListWriter::writeNow(store(), c.list, &error), !c.refused);
        QList<ProjectPtr> read;
        EXPECT_EQ(readProjectList(store(), &read).outcome, ProjectListReading::Outcome::read);
        if (!c.refused) continue;
        EXPECT_TRUE(error.contains("too large for the program to read back"))
            << error.toStdString();
        EXPECT_TRUE(readBytes(store()) == before);
        EXPECT_EQ(QDir(documents()).entryList(QDir::Files | QDir::Hidden), QStringList{"projects"});
    }
}

// A save asked for but not yet handed over (its thumbnail still being made) is written when the
// program must end meanwhile: the project as it was when it was held, added when new; a save
// handed over after it carries a newer list, which the held one never follows.
TEST_F(ProjectSavingTest, AHeldSaveIsWrittenWhenTheProgramEndsBeforeItsSave) {
    const struct {
        const char* name;
        bool isNew;
        bool savedAfter;
    } cases[] = {
        {"a listed project edited", false, false},
        {"a new project", true, false},
        {"a save handed over after it", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(store());
        ProjectManager manager;
        for (const char* date : {"a", "b"}) manager.projects.append(bulkyProject(date, 2));
        ASSERT_TRUE(manager.save());
        const QList<ProjectPtr> before = manager.projects;
        const ProjectPtr edited = c.isNew ? bulkyProject("new", 2) : manager.projects[1];
        edited->createTime = "held";
        manager.holdSave(edited);
        edited->createTime = "after the hold";  // a change that no save asked for
        if (c.savedAfter) {
            edited->createTime = "saved after";
            manager.saveLater(edited);
        }
        EXPECT_TRUE(manager.finishSaving(milliseconds::max()));
        EXPECT_EQ(manager.projects, before) << "holding adds nothing to the list in memory";
        ProjectManager reread;
        reread.load();
        ASSERT_EQ(reread.projects.size(), c.isNew ? 3 : 2);
        EXPECT_EQ(reread.projects.last()->createTime, c.savedAfter ? "saved after" : "held");
        // Handed over once: a later end writes nothing more.
        edited->createTime = "not asked for";
        EXPECT_TRUE(manager.finishSaving(milliseconds::max()));
        reread.projects.clear();
        reread.load();
        EXPECT_EQ(reread.projects.last()->createTime, c.savedAfter ? "saved after" : "held");
    }
}

// A project not listed yet (a template copy being edited) is not written by the saves of its
// edits, which write the list without it; a save asked for it (held) is not dropped by them.
TEST_F(ProjectSavingTest, AProjectNotListedIsWrittenOnlyWhenASaveIsAskedForIt) {
    ProjectManager manager;
    for (const char* date : {"a", "b"}) manager.projects.append(bulkyProject(date, 1));
    ASSERT_TRUE(manager.save());
    const QByteArray stored = readBytes(store());
    const QList<ProjectPtr> listed = manager.projects;
    const ProjectPtr copy = bulkyProject("copy", 1);

    const Outcome outcome = saveAndWait(manager, copy);
    EXPECT_TRUE(outcome.written) << outcome.error.toStdString();
    EXPECT_TRUE(readBytes(store()) == stored) << "the list is written without it";
    EXPECT_EQ(manager.projects, listed);

    copy->createTime = "asked for";
    manager.holdSave(copy);
    copy->createTime = "edited after";
    manager.saveLater(copy);
    EXPECT_TRUE(manager.finishSaving(milliseconds::max()));
    ProjectManager reread;
    reread.load();
    ASSERT_EQ(reread.projects.size(), 3);
    EXPECT_EQ(reread.projects.last()->createTime, "asked for");
}

// The form of a save that failed is not on disk: a later save of another project writes the
// project as it is then (put back as stored when the user left without saving), never the edit.
TEST_F(ProjectSavingTest, AFailedSaveLeavesNoEditForTheNextSave) {
    ProjectManager manager;
    for (const char* date : {"a", "b"}) manager.projects.append(bulkyProject(date, 1));
    ASSERT_TRUE(manager.save());
    const QByteArray old = readBytes(store());
    const ProjectPtr edited = manager.projects[0];
    const Dictionary stored = edited->toDictionary();
    edited->createTime = "edit left without saving";
    edited->textArray.append(bulkyProject("x", 40)->textArray);
    edited->rebuildLayerList();
    {
        LogCapture log;
        FileSizeLimit limit(rlim_t(old.size()));
        ASSERT_TRUE(limit.active());
        const Outcome failed = saveAndWait(manager, edited);
        ASSERT_FALSE(failed.written);
    }
    edited->fromDictionary(stored);
    manager.projects[1]->createTime = "b changed";
    const Outcome outcome = saveAndWait(manager, manager.projects[1]);
    EXPECT_TRUE(outcome.written) << outcome.error.toStdString();
    expectStored(manager.projects);
    ProjectManager reread;
    reread.load();
    ASSERT_EQ(reread.projects.size(), 2);
    EXPECT_EQ(reread.projects[0]->createTime, "a");
}

TEST_F(ProjectSavingTest, EndingWaitsForTheSaveBeingWritten) {
    QList<ProjectPtr> projects;
    for (int i = 0; i < 60; ++i) projects.append(bulkyProject(QString::number(i)));
    {
        ProjectManager manager;
        manager.projects = projects;
        manager.saveLater(projects.last());
        // Told to end at once, it has not finished.
        EXPECT_FALSE(manager.finishSaving(milliseconds(0)));
        EXPECT_TRUE(manager.finishSaving(milliseconds::max()));
        expectStored(projects);
    }
    QFile::remove(store());
    {
        ProjectManager manager;
        manager.projects = projects;
        manager.saveLater(projects.last());
    }  // gone: its save was written first
    expectStored(projects);
}

// The program ended while its list is being written, once its wait for the write has run out (a
// signal, the display lost): the process ends between two pieces of the new list, and the folder
// holds the last list whole and nothing of the new one.
TEST_F(ProjectSavingTest, AnEndInTheMiddleOfAWriteLeavesTheLastListWhole) {
    ProjectManager old;
    old.projects.append(bulkyProject("old", 2));
    ASSERT_TRUE(old.save());
    const QByteArray before = readBytes(store());
    const QString folder = QDir(documents()).canonicalPath() + "/";
    constexpr int kMidWrite = 0, kNotSeen = 98;
    const pid_t child = ::fork();
    if (child == 0) {
        ProjectManager manager;
        for (int i = 0; i < 80; ++i) manager.projects.append(bulkyProject(QString::number(i)));
        manager.saveLater(manager.projects.last());
        // The new list under way: a file open in the folder, other than the list, with bytes in.
        const auto writing = [&] {
            for (const QString& fd :
                 QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System)) {
                const QByteArray link = "/proc/self/fd/" + QFile::encodeName(fd);
                char target[4096];
                const ssize_t length = ::readlink(link.constData(), target, sizeof target);
                struct stat file {};
                if (length > 0 &&
                    QFile::decodeName(QByteArray(target, length)).startsWith(folder) &&
                    QByteArray(target, length) != QFile::encodeName(folder + "projects") &&
                    ::stat(link.constData(), &file) == 0 && file.st_size > 0)
                    return true;
            }
            return false;
        };
        while (!manager.finishSaving(milliseconds(0)))
            if (writing()) ::_exit(kMidWrite);  // as the ending does once its wait runs out
        ::_exit(kNotSeen);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNotSeen) GTEST_SKIP() << "written before it was seen under way";
    ASSERT_EQ(WEXITSTATUS(status), kMidWrite);
    EXPECT_TRUE(readBytes(store()) == before);
    EXPECT_EQ(QDir(documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"projects"});
}

}  // namespace
}  // namespace lumvik::testing
