// What killed runs leave in the documents folder: the thumbnails no saved project names and the
// temporary movies of killed exports go; whatever a project names, a running export writes, or
// a kept copy of an unreadable list may name again stays.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include "ModelFixture.h"
#include "StoreTestSupport.h"
#include "lumvik/store/Leftovers.h"
#include "lumvik/store/ProjectManager.h"
#include "platform/foundation/PooledJob.h"

namespace lumvik::testing {
namespace {

// Thumbnails as the editor names them.
const QString kNamed = "thumb_2026-01-02-03-04-05.006.png";
const QString kUnnamed = "thumb_2026-01-02-03-04-05.007.png";
const QString kNew = "thumb_2026-01-02-03-04-05.008.png";

class LeftoversTest : public ModelFixture {
  protected:
    QStringList entries() const {
        return QDir(documents()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Sets the file's time of last change to seconds ago.
    void age(const QString& name, int seconds) {
        QFile file(document(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                     QFileDevice::FileModificationTime));
    }
};

TEST_F(LeftoversTest, WhatNothingNamesGoesAndEverythingElseStays) {
    enum class List { whole, keptCopyBeside, brokenOff };
    const QStringList always{".result.partial-Running.mov",
                             "photo.png",
                             "projects",
                             kNamed,
                             kNew,
                             "unnamed.png"};
    const struct {
        const char* name;
        List list;
        bool thumbnailsGo;
    } cases[] = {
        {"a list read whole", List::whole, true},
        // Its projects may be put back, with the thumbnails they name.
        {"a copy of an unreadable list beside", List::keptCopyBeside, false},
        {"a list that breaks off", List::brokenOff, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : entries()) QFile::remove(document(name));
        ProjectPtr project = Project::init();
        project->thumbImage = kNamed;
        project->appendBackground(ContentType::photo, "photo.png");
        {
            ProjectManager saving;
            saving.projects = {project, Project::init()};
            ASSERT_TRUE(saving.save());
        }
        if (c.list == List::keptCopyBeside) writeFile(document("projects.unreadable-0101"));
        if (c.list == List::brokenOff) {
            const QByteArray xml = readBytes(document("projects"));
            writeFile(document("projects"), xml.left(xml.size() - 40));
        }
        ProjectManager store;
        store.load();
        ASSERT_EQ(store.projects.size(), c.list == List::brokenOff ? 1 : 2);
        for (const QString& name : {QString("photo.png"), QString("unnamed.png"), kNamed, kUnnamed,
                                    QString(".result.partial-Killed.mov"),
                                    QString(".result.partial-Running.mov")}) {
            writeFile(document(name));
            age(name, 60);
        }
        // A running export holds its movie's lock.
        const int running = ::open(QFile::encodeName(document(".result.partial-Running.mov")),
                                   O_RDONLY | O_CLOEXEC);
        ASSERT_GE(running, 0);
        ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);

        removeLeftoversLater(store);
        writeFile(document(kNew));  // a save under way, since the start
        platform::foundation::jobPool().waitForDone();
        ::close(running);
        QStringList left = always;
        if (!c.thumbnailsGo) left.append(kUnnamed);
        for (const QString& kept : filesMatching(documents(), "projects.*-*")) left.append(kept);
        left.sort();
        EXPECT_EQ(entries(), left);
    }
}

// Only the names the program itself writes go: a file of the user's that merely looks alike
// (another extension, another case, another base name) stays, however old.
TEST_F(LeftoversTest, OnlyTheExactNamesTheProgramWritesGo) {
    const QString stamp = "2026-01-02-03-04-05.006";
    const struct {
        QString name;
        bool goes;
    } cases[] = {
        {".result.partial-a1B2c3.mov", true},
        {".thumb.partial-a1B2c3.mov", true},
        {"." + stamp + ".partial-a1B2c3.m4a", true},
        {".." + stamp + ".mov.0123456789abcdef0123456789abcdef.partial-a1B2c3.part", true},
        {"thumb_" + stamp + ".png", true},
        {".notes.partial-1.txt", false},
        {".notes.partial-a1B2c3.mov", false},
        {".result.partial-a1B2c3.txt", false},
        {".result.partial-a1B2c3.MOV", false},
        {".Result.partial-a1B2c3.mov", false},
        {".result.PARTIAL-a1B2c3.mov", false},
        {".result.partial-a1B2.mov", false},
        {".result.partial-a1B2c3.mov.kept", false},
        {"Thumb_x.png", false},
        {"thumb_x.png", false},
        {"Thumb_" + stamp + ".png", false},
        {"thumb_" + stamp + ".PNG", false},
        {"thumb_" + stamp + "-copy.png", false},
    };
    ProjectManager store;
    store.load();
    QStringList kept{"projects"};
    for (const auto& c : cases) {
        writeFile(document(c.name));
        age(c.name, 60);
        if (!c.goes) kept.append(c.name);
    }
    ASSERT_TRUE(store.save());
    removeLeftoversLater(store);
    platform::foundation::jobPool().waitForDone();
    kept.sort();
    EXPECT_EQ(entries(), kept);
}

}  // namespace
}  // namespace lumvik::testing
