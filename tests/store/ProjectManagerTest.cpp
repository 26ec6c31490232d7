// The project store: the documents file "projects", its reading and writing, and what happens to
// a file that cannot be read whole.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "AddressSpaceLimit.h"
#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "ModelFixture.h"
#include "StoreTestSupport.h"
#include "lumvik/store/ProjectManager.h"
#include "lumvik/storedform/StoredFile.h"

namespace lumvik::testing {
namespace {

class ProjectManagerTest : public ModelFixture {
  protected:
    QString store() const { return document("projects"); }
    QStringList keptCopies() const { return filesMatching(documents(), "projects.*"); }
    void clearDocuments() {
        for (const QString& name : QDir(documents())
                                       .entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                  QDir::Hidden | QDir::System)) {
            const QString path = document(name);
            QFileInfo(path).isDir() ? void(QDir(path).removeRecursively())
                                    : void(QFile::remove(path));
        }
    }
};

TEST_F(ProjectManagerTest, FirstStartThenSaveAndLoadAgain) {
    LogCapture log;
    ProjectManager manager;
    manager.load();
    EXPECT_TRUE(manager.projects.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(store()));
    EXPECT_EQ(ProjectManager::storePath(), store());

    for (const char* date : {"2024-01-01", "2024-01-02", "2024-01-03"})
        manager.projects.append(Project::initWithDictionary(projectForm(date, 1)));
    manager.projects.removeAt(1);
    QString error;
    ASSERT_TRUE(manager.save(&error)) << error.toStdString();
    EXPECT_TRUE(readBytes(store()).startsWith("<?xml"));

    ProjectManager again;
    again.load();
    ASSERT_EQ(again.projects.size(), 2);
    EXPECT_EQ(formsOf(again.projects), formsOf(manager.projects));
    EXPECT_EQ(again.projects[0]->createTime, "2024-01-01");
    EXPECT_EQ(again.projects[1]->createTime, "2024-01-03");
    for (const ProjectPtr& project : again.projects) {
        EXPECT_EQ(project->projectHistory.size(), 1);
        EXPECT_EQ(project->historyIndex, 0);
    }
    EXPECT_TRUE(log.captured().isEmpty()) << log.captured().join('\n').toStdString();
    EXPECT_TRUE(keptCopies().isEmpty());
}

TEST_F(ProjectManagerTest, BinaryListReadsLikeXml) {
    const QVariantList forms = {projectForm("a"), projectForm("b", 2)};
    writeFile(store(), binaryPropertyList(forms));
    ProjectManager manager;
    manager.load();
    ASSERT_EQ(manager.projects.size(), 2);
    ProjectManager fromForms;
    for (const QVariant& form : forms)
        fromForms.projects.append(Project::initWithDictionary(form.toMap()));
    EXPECT_EQ(formsOf(manager.projects), formsOf(fromForms.projects));
    EXPECT_TRUE(keptCopies().isEmpty());
}

TEST_F(ProjectManagerTest, UnreadableListIsKeptBesideAndNeverLost) {
    const QByteArray xml = propertyListToXml(QVariantList{projectForm("a")});
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not a property list", "projects were here"},
        {"truncated", xml.left(xml.size() / 2)},
        {"root is a dictionary", propertyListToXml(projectForm("a"))},
        {"empty file", QByteArray()},
        {"binary garbage", QByteArray("bplist00") + QByteArray(64, '\xff')},
        // Nesting hidden from a depth check that took the quoted "/>" for the tag's end.
        {"deep nesting", "<plist version=\"1.0\">" +
                             QByteArray("<array x=\"/>\">").repeated(200000) +
                             QByteArray("</array>").repeated(200000) + "</plist>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearDocuments();
        writeFile(store(), c.bytes);
        for (int start = 0; start < 2; ++start) {  // a second start on the same file
            LogCapture log;
            ProjectManager manager;
            manager.load();
            EXPECT_TRUE(manager.projects.isEmpty());
            const QStringList lines = log.captured();
            ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
            EXPECT_TRUE(lines[0].startsWith("ProjectManager: ")) << lines[0].toStdString();
            EXPECT_FALSE(lines[0].contains('\n'));
            const QStringList kept = keptCopies();
            ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();  // no pile of copies
            EXPECT_TRUE(kept[0].startsWith("projects.unreadable-"));
            EXPECT_TRUE(lines[0].contains(kept[0])) << lines[0].toStdString();
            EXPECT_EQ(readBytes(document(kept[0])), c.bytes);
        }
        ProjectManager manager;
        manager.load();
        manager.projects.append(Project::initWithDictionary(projectForm("new")));
        EXPECT_TRUE(manager.save());
        const QStringList kept = keptCopies();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readBytes(document(kept[0])), c.bytes);
    }
}

// A list refused for its size is not read, nor copied into memory: the file itself goes aside,
// unchanged, also where the process may not map as much memory as the file holds. So does one
// within the limits that the process cannot find the memory for (as under `ulimit -v`): the start
// goes on with no saved projects instead of ending.
TEST_F(ProjectManagerTest, ListRefusedForItsSizeIsMovedAsideUnread) {
    const struct {
        const char* name;
        qint64 size;
        qint64 headroom;  // address space the reading process may map beyond what it has
    } cases[] = {
        {"far beyond the limit", qint64(4) << 30, qint64(1) << 30},
        {"the limit's bound", qint64(1) << 30, qint64(1) << 30},
        {"more than memory allows", qint64(256) << 20, qint64(64) << 20},
    };
    const QByteArray head = propertyListToXml(QVariantList{projectForm("a")}), tail = "</plist>\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // A sanitizer's allocator ends the process on memory it cannot map.
        if (c.headroom < c.size) continue;
#endif
        clearDocuments();
        {
            QFile file(store());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.write(head) == head.size());
            ASSERT_TRUE(file.resize(c.size - tail.size()));  // sparse: takes no room on the disk
            ASSERT_TRUE(file.seek(c.size - tail.size()) && file.write(tail) == tail.size());
        }
        const pid_t start = ::fork();
        ASSERT_GE(start, 0);
        if (start == 0) {
            if (!limitAddressSpace(rlim_t(c.headroom))) ::_exit(2);
            try {
                ProjectManager manager;
                manager.load();
                ::_exit(manager.projects.isEmpty() && manager.keptForSize() ? 0 : 1);
            } catch (...) {  // out of memory: the file was read whole
                ::_exit(3);
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(start, &status, 0), start);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_FALSE(entryExists(store()));
        EXPECT_FALSE(entryExists(store() + ".reading"));
        const QStringList kept = keptCopies();
        ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
        EXPECT_TRUE(kept[0].startsWith("projects.unreadable-"));
        QFile file(document(kept[0]));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.size(), c.size);
        EXPECT_EQ(file.read(head.size()), head);
        ASSERT_TRUE(file.seek(c.size - tail.size()));
        EXPECT_EQ(file.read(tail.size()), tail);
    }
}

// A start that stopped while reading the list (it was killed, or the machine stopped) left its
// mark; the next start reads the list once more. Only when that reading dies too is the list
// taken for one that kills its reader and moved aside unread by the start after: the list is the
// user's work, so the file moved aside is the list, byte for byte.
TEST_F(ProjectManagerTest, ListIsMovedAsideUnreadOnlyAfterTwoStartsInARowDiedReadingIt) {
    const QByteArray list = propertyListToXml(QVariantList{projectForm("a")});
    const QString mark = store() + ".reading";
    // 2147483647 is above any process id the kernel hands out: those readers are gone.
    const struct {
        QByteArray mark;
        bool movedAside;
    } cases[] = {
        {"", false},                      // an older start's mark, or one cut short
        {"not a mark", false},            //
        {"2147483647 4242 1", false},     // one reading died: read again
        {"2147483647 4242 2", true},      // the reading again died too
        {"2147483647 4242 99999", true},  //
    };
    for (const auto& c : cases) {
        clearDocuments();
        writeFile(store(), list);
        writeFile(mark, c.mark);
        LogCapture log;
        ProjectManager manager;
        manager.load();
        ASSERT_EQ(log.captured().size(), 1) << c.mark.constData();
        const QStringList kept = filesMatching(documents(), "projects.*");
        EXPECT_FALSE(QFileInfo::exists(mark)) << c.mark.constData();
        if (!c.movedAside) {
            EXPECT_EQ(manager.projects.size(), 1) << c.mark.constData();
            EXPECT_TRUE(kept.isEmpty()) << kept.join(' ').toStdString();
            EXPECT_TRUE(log.captured()[0].contains("reading it again"));
            continue;
        }
        EXPECT_TRUE(manager.projects.isEmpty());
        ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
        EXPECT_TRUE(kept[0].startsWith("projects.unreadable-"));
        EXPECT_EQ(manager.keptCopy(), kept[0]);
        EXPECT_EQ(readBytes(document(kept[0])), list);
        EXPECT_TRUE(log.captured()[0].contains(kept[0])) << log.captured()[0].toStdString();
        manager.projects.append(Project::initWithDictionary(projectForm("new")));
        ASSERT_TRUE(manager.save());
        ProjectManager again;
        again.load();
        EXPECT_EQ(again.projects.size(), 1);
        EXPECT_TRUE(again.keptCopy().isEmpty());
    }
}

// A start ended on purpose while it reads (a signal, a logout) did not die of the list: its mark
// is taken back to what it was, so that two such starts never make the third move the list aside.
TEST_F(ProjectManagerTest, AReadingEndedOnPurposeIsNotCountedAsOneThatDied) {
    const QByteArray list = propertyListToXml(QVariantList{projectForm("a")});
    const QString mark = store() + ".reading";
    const struct {
        QByteArray before;  // the mark the reading found; empty: none
        bool again;         // the next start reads the list again
    } cases[] = {{"", false}, {"2147483647 4242 1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.constData());
        clearDocuments();
        writeFile(store(), list);
        if (!c.before.isEmpty()) writeFile(mark, c.before);
        for (int ended = 0; ended < 2; ++ended) {
            // A start that is ending: it reads, takes its mark back and ends, nothing unwound.
            const pid_t start = ::fork();
            ASSERT_GE(start, 0);
            if (start == 0) {
                const auto* reading = new ReadingMark(store());
                const bool marked = QFileInfo::exists(mark) && reading;
                ReadingMark::abandonAll();
                ::_exit(marked ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(start, &status, 0), start);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_EQ(QFileInfo::exists(mark), !c.before.isEmpty());
        }
        LogCapture log;
        ProjectManager manager;
        manager.load();
        EXPECT_EQ(manager.projects.size(), 1);
        EXPECT_TRUE(keptCopies().isEmpty()) << keptCopies().join(' ').toStdString();
        EXPECT_EQ(log.captured().size(), c.again ? 1 : 0)
            << log.captured().join('\n').toStdString();
        EXPECT_EQ(readBytes(store()), list);
    }
    // Once the reading is over, nothing is left to take back.
    { const ReadingMark reading(store()); }
    ReadingMark::abandonAll();
    EXPECT_FALSE(QFileInfo::exists(mark));
}

// An end that comes as a reading is over, once it has removed its mark, leaves no mark (which
// would count as a reading that died), nor touches the mark of a start that has begun since.
TEST_F(ProjectManagerTest, AnEndAfterTheReadingRemovedItsMarkLeavesItGone) {
    const QString mark = store() + ".reading";
    const QByteArray another = "2147483646 4343 1\n";
    for (const QByteArray& before : {QByteArray(), QByteArray("2147483647 4242 1")}) {
        for (const bool anotherStart : {false, true}) {
            SCOPED_TRACE(before.constData());
            SCOPED_TRACE(anotherStart ? "another start's mark" : "no mark");
            clearDocuments();
            writeFile(store(), propertyListToXml(QVariantList{projectForm("a")}));
            if (!before.isEmpty()) writeFile(mark, before);
            const pid_t start = ::fork();
            ASSERT_GE(start, 0);
            if (start == 0) {
                // The reading's end has removed the mark and the process is told to end.
                const auto* reading = new ReadingMark(store());
                const bool removed = reading && QFile::remove(mark);
                if (anotherStart) writeFile(mark, another);
                ReadingMark::abandonAll();
                ::_exit(removed ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(start, &status, 0), start);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_EQ(QFileInfo::exists(mark), anotherStart);
            if (anotherStart) {
                EXPECT_EQ(readBytes(mark), another);
            }
        }
    }
}

// Another program may be using the documents folder: nothing is saved over its lists.
TEST_F(ProjectManagerTest, SavingRefusedLeavesTheListAsItIs) {
    const QByteArray list = propertyListToXml(QVariantList{projectForm("a")});
    writeFile(store(), list);
    ProjectManager manager;
    manager.load();
    manager.refuseSaving("another program may be using it");
    manager.projects.append(Project::initWithDictionary(projectForm("new")));
    LogCapture log;
    QString error;
    EXPECT_FALSE(manager.save(&error));
    EXPECT_EQ(error, "another program may be using it");
    EXPECT_EQ(readBytes(store()), list);
}

// A mark that is no plain file is taken for a reading that died: a pipe is never opened (it would
// hold the start up) and a link never written through.
TEST_F(ProjectManagerTest, MarkThatIsNoPlainFileIsReplacedUnread) {
    const QString mark = store() + ".reading";
    const QString elsewhere = document("elsewhere");
    for (const bool pipe : {true, false}) {
        clearDocuments();
        writeFile(store(), propertyListToXml(QVariantList{projectForm("a")}));
        writeFile(elsewhere, "untouched");
        if (pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(mark).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(elsewhere, mark));
        LogCapture log;
        ProjectManager manager;
        manager.load();
        EXPECT_EQ(manager.projects.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(mark) || QFileInfo(mark).isSymLink());
        EXPECT_EQ(readBytes(elsewhere), "untouched");
        EXPECT_TRUE(filesMatching(documents(), "projects.*").isEmpty());
    }
}

// A mark whose reader still runs is a reading in progress elsewhere, no sign of a broken list:
// the list is read all the same and the other reader's mark left to it.
TEST_F(ProjectManagerTest, ListBeingReadElsewhereIsReadAndItsMarkLeftAlone) {
    writeFile(store(), propertyListToXml(QVariantList{projectForm("a"), projectForm("b")}));
    const ReadingMark elsewhere(store());
    const QByteArray mark = readBytes(store() + ".reading");
    EXPECT_TRUE(mark.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + ' '))
        << mark.constData();
    LogCapture log;
    ProjectManager manager;
    manager.load();
    EXPECT_EQ(manager.projects.size(), 2);
    EXPECT_TRUE(log.captured().isEmpty()) << log.captured().join('\n').toStdString();
    EXPECT_EQ(readBytes(store() + ".reading"), mark);
    EXPECT_EQ(filesMatching(documents(), "projects.*"), QStringList{"projects.reading"});
}

TEST_F(ProjectManagerTest, ListThatBreaksOffKeepsTheProjectsBeforeTheBreak) {
    const QByteArray xml = propertyListToXml(
        QVariantList{projectForm("a"), projectForm("b"), projectForm("c"), projectForm("d")});
    const qsizetype third = xml.indexOf("<string>c</string>");
    ASSERT_GT(third, 0);
    QByteArray garbled = xml;
    garbled.replace(third, 8, "<strung>");  // balanced but not a property list
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList expected;
    } cases[] = {
        {"cut inside the third", xml.left(third + 3), {"a", "b"}},
        {"garbled third", garbled, {"a", "b"}},
        {"cut inside the first", xml.left(xml.indexOf("<dict>") + 10), {}},
        {"not xml", "bplist00 and then nothing", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearDocuments();
        writeFile(store(), c.bytes);
        LogCapture log;
        ProjectManager manager;
        manager.load();
        QStringList dates;
        for (const ProjectPtr& project : manager.projects) dates.append(project->createTime);
        EXPECT_EQ(dates, c.expected);
        const QStringList kept = keptCopies();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(manager.keptCopy(), kept[0]);
        EXPECT_EQ(readBytes(document(kept[0])), c.bytes);
        ASSERT_EQ(log.captured().size(), 1);
        EXPECT_TRUE(log.captured()[0].contains(QString::number(c.expected.size()) + " saved"));
        // Saving writes what was recovered; the kept copy stays as it was.
        ASSERT_TRUE(manager.save());
        ProjectManager again;
        again.load();
        EXPECT_EQ(again.projects.size(), c.expected.size());
        EXPECT_TRUE(again.keptCopy().isEmpty());
        EXPECT_EQ(readBytes(document(kept[0])), c.bytes);
    }
}

TEST_F(ProjectManagerTest, ElementsThatAreNotProjectsAreLeftOutAndTheListKept) {
    const QVariantList list = {projectForm("a"), QStringLiteral("text"), projectForm("b"),
                               qint64(7), QVariantList{projectForm("c")}};
    const QByteArray bytes = propertyListToXml(list);
    writeFile(store(), bytes);
    LogCapture log;
    ProjectManager manager;
    manager.load();
    ASSERT_EQ(manager.projects.size(), 2);
    EXPECT_EQ(manager.projects[0]->createTime, "a");
    EXPECT_EQ(manager.projects[1]->createTime, "b");
    const QStringList lines = log.captured();
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains("3 of the 5")) << lines[0].toStdString();
    const QStringList kept = keptCopies();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].startsWith("projects.skipped-"));
    EXPECT_EQ(readBytes(document(kept[0])), bytes);
    EXPECT_TRUE(manager.save());
    EXPECT_EQ(readBytes(document(kept[0])), bytes);
}

TEST_F(ProjectManagerTest, InterruptedSaveLeavesTheOldListWhole) {
    ProjectManager manager;
    manager.projects.append(Project::initWithDictionary(projectForm("old")));
    ASSERT_TRUE(manager.save());
    const QByteArray old = readBytes(store());
    const QStringList before = QDir(documents()).entryList(QDir::AllEntries | QDir::Hidden);
    for (int i = 0; i < 40; ++i)
        manager.projects.append(Project::initWithDictionary(projectForm("new")));

    LogCapture log;
    QString error;
    {
        // The new list needs far more room than the old one: the disk "fills up" mid-write.
        FileSizeLimit limit(rlim_t(old.size()));
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(manager.save(&error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains('\n'));
    ASSERT_EQ(log.captured().size(), 1);
    EXPECT_TRUE(log.captured()[0].startsWith("ProjectManager: "));
    EXPECT_EQ(readBytes(store()), old);
    EXPECT_EQ(QDir(documents()).entryList(QDir::AllEntries | QDir::Hidden), before);

    ProjectManager reloaded;
    reloaded.load();
    ASSERT_EQ(reloaded.projects.size(), 1);
    EXPECT_EQ(reloaded.projects[0]->createTime, "old");
}

TEST_F(ProjectManagerTest, ListThatCannotBeKeptIsNeverReplaced) {
    // Unreadable and too large to copy aside while the disk is full.
    const QByteArray broken =
        QByteArray("<?xml version=\"1.0\"?><plist><array>") + QByteArray(8192, 'x');
    writeFile(store(), broken);
    LogCapture log;
    ProjectManager manager;
    {
        FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        manager.load();
    }
    ASSERT_EQ(log.captured().size(), 1);
    EXPECT_TRUE(log.captured()[0].contains("saving will not replace"))
        << log.captured()[0].toStdString();
    manager.projects.append(Project::initWithDictionary(projectForm("new")));
    QString error;
    EXPECT_FALSE(manager.save(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(store()), broken);
    EXPECT_TRUE(keptCopies().isEmpty());
}

// A pipe would hold the start until something writes to it, a device would never end and a
// folder cannot be replaced: none is opened, and the entry itself is moved aside (also when an
// earlier start died reading it), so that the next save writes a plain file.
TEST_F(ProjectManagerTest, AnEntryThatIsNoFileIsMovedAsideUnopened) {
    for (const bool earlierStartDied : {false, true}) {
        for (const SpecialEntry kind :
             {SpecialEntry::pipe, SpecialEntry::linkToDevice, SpecialEntry::folder}) {
            SCOPED_TRACE(std::string(entryName(kind)) + (earlierStartDied ? ", marked" : ""));
            clearDocuments();
            ASSERT_TRUE(makeSpecialEntry(store(), kind));
            if (earlierStartDied) writeFile(store() + ".reading", {});
            LogCapture log;
            ProjectManager manager;
            manager.load();
            EXPECT_TRUE(manager.projects.isEmpty());
            // A mark left by a start that died is said first; the entry itself then once.
            ASSERT_EQ(log.captured().size(), earlierStartDied ? 2 : 1)
                << log.captured().join('\n').toStdString();
            const QStringList aside = filesMatching(documents(), "projects.unreadable-*");
            ASSERT_EQ(aside.size(), 1) << keptCopies().join(' ').toStdString();
            EXPECT_TRUE(log.captured().last().contains(aside[0]))
                << log.captured().last().toStdString();
            EXPECT_TRUE(isSpecialEntry(document(aside[0]), kind));
            EXPECT_FALSE(entryExists(store()));

            manager.projects.append(Project::initWithDictionary(projectForm("new")));
            QString error;
            EXPECT_TRUE(manager.save(&error)) << error.toStdString();
            EXPECT_TRUE(QFileInfo(store()).isFile());
        }
    }
}

TEST_F(ProjectManagerTest, ExplicitPathsTouchNoOtherFile) {
    QTemporaryDir elsewhere;
    const QString in = elsewhere.filePath("in.plist");
    const QString out = elsewhere.filePath("out.plist");
    writeFile(in, propertyListToXml(QVariantList{projectForm("a"), QStringLiteral("x")}));
    LogCapture log;
    ProjectManager manager;
    const ProjectListReading reading = manager.loadFrom(in);
    EXPECT_EQ(reading.outcome, ProjectListReading::Outcome::read);
    EXPECT_EQ(reading.loaded, 1);
    EXPECT_EQ(reading.skipped, 1);
    ASSERT_TRUE(manager.saveTo(out));
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"in.plist", "out.plist"}));
    EXPECT_TRUE(log.captured().isEmpty());

    const ProjectListReading missing = manager.loadFrom(elsewhere.filePath("none"));
    EXPECT_EQ(missing.outcome, ProjectListReading::Outcome::missing);
    EXPECT_TRUE(missing.error.contains("none"));
    writeFile(in, "broken");
    const ProjectListReading broken = manager.loadFrom(in);
    EXPECT_EQ(broken.outcome, ProjectListReading::Outcome::unreadable);
    EXPECT_TRUE(broken.error.contains("in.plist"));
    EXPECT_EQ(manager.projects.size(), 1);
}

}  // namespace
}  // namespace lumvik::testing
