// Deleting a saved project: found by identity, its files and thumbnail gone, the list rewritten.

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "FileSizeLimit.h"
#include "ShellFixture.h"
#include "lumvik/shell/ProjectGrid.h"
#include "store/StoreTestSupport.h"

namespace lumvik::testing {
namespace {

class ProjectGridTest : public ShellFixture {
  protected:
    // A saved project named date with one photo background and a thumbnail.
    static Dictionary savedForm(const QString& date, const QString& photo, const QString& thumb) {
        ProjectPtr project = Project::init();
        project->createTime = date;
        project->thumbImage = thumb;
        project->appendBackground(ContentType::photo, photo);
        return project->toDictionary();
    }
    struct Outcome {
        bool told = false, deleted = false;
        QString error;
    };
    // Deletes project and waits until the list without it is written, or not.
    static Outcome deleteAndWait(ProjectGrid& grid, const ProjectPtr& project) {
        Outcome outcome;
        if (grid.deleteProject(project, [&outcome](bool deleted, const QString& error) {
                outcome = {true, deleted, error};
            }) < 0)
            return outcome;
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.told; }, 60000));
        return outcome;
    }
};

TEST_F(ProjectGridTest, DeletesExactlyTheProjectWithItsFilesAndThumbnail) {
    for (const char* name : {"a.png", "b.png", "thumb_a.png", "thumb_b.png"})
        writeFile(document(name));
    // The second and third are equal in form: deletion must go by identity.
    loadShared({savedForm("a", "a.png", "thumb_a.png"), savedForm("b", "b.png", "thumb_b.png"),
                savedForm("b", "b.png", "thumb_b.png")});
    ProjectGrid grid(shared->project);
    ASSERT_EQ(grid.projects().size(), 3);
    const ProjectPtr third = grid.projects()[2];

    EXPECT_EQ(grid.deleteProject(third), 2);
    ASSERT_EQ(grid.projects().size(), 2);
    EXPECT_NE(grid.projects()[1], third);
    // Its files stay until the list without it is on disk.
    EXPECT_TRUE(QFile::exists(document("b.png")));
    ASSERT_TRUE(shared->project.finishSaving(std::chrono::milliseconds::max()));
    // Its photo goes (as the store's rule says), its thumbnail stays while the twin shows it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(document("b.png")); }, 60000));
    EXPECT_TRUE(QFile::exists(document("thumb_b.png")));

    EXPECT_EQ(grid.deleteProject(third), -1);  // already gone: nothing changes
    EXPECT_EQ(grid.projects().size(), 2);

    EXPECT_TRUE(deleteAndWait(grid, grid.projects()[0]).deleted);
    EXPECT_FALSE(QFile::exists(document("a.png")));
    EXPECT_FALSE(QFile::exists(document("thumb_a.png")));
    EXPECT_TRUE(deleteAndWait(grid, grid.projects()[0]).deleted);
    EXPECT_FALSE(QFile::exists(document("thumb_b.png")));

    // The list file holds an empty array, once written.
    ASSERT_TRUE(shared->project.finishSaving(std::chrono::milliseconds::max()));
    SharedManager again;
    EXPECT_TRUE(again.project.projects.isEmpty());
    EXPECT_TRUE(QFile::exists(document("projects")));
}

// A list still naming a deleted project would bring it back without its files: they go only
// once the list without it is on disk, and a delete that cannot be written keeps the project.
TEST_F(ProjectGridTest, ADeleteThatCannotBeWrittenKeepsTheProjectAndItsFiles) {
    for (const char* name : {"a.png", "b.png", "thumb_a.png", "thumb_b.png"})
        writeFile(document(name));
    loadShared({savedForm("a", "a.png", "thumb_a.png"), savedForm("b", "b.png", "thumb_b.png")});
    const QByteArray stored = readBytes(document("projects"));
    ProjectGrid grid(shared->project);
    const QList<ProjectPtr> before = grid.projects();
    QList<Outcome> outcomes(3);
    {
        // The disk is full: not even the shorter list can be written.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        // One, then two in a row before their list is written.
        outcomes[0] = deleteAndWait(grid, before[1]);
        for (const int i : {0, 1}) {
            const ProjectPtr project = before[i];
            grid.deleteProject(project, [&outcomes, i](bool deleted, const QString& error) {
                outcomes[i + 1] = {true, deleted, error};
            });
        }
        EXPECT_TRUE(grid.projects().isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcomes[1].told && outcomes[2].told; }, 60000));
    }
    for (const Outcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.told);
        EXPECT_FALSE(outcome.deleted);
        EXPECT_FALSE(outcome.error.isEmpty());
    }
    EXPECT_EQ(grid.projects(), before);
    for (const char* name : {"a.png", "b.png", "thumb_a.png", "thumb_b.png"})
        EXPECT_TRUE(QFile::exists(document(name))) << name;
    EXPECT_TRUE(readBytes(document("projects")) == stored);
}

TEST_F(ProjectGridTest, AThumbnailNamingAStoredListIsNotDeleted) {
    writeFile(document("favorFonts"));
    loadShared({savedForm("a", "a.png", "favorFonts"), savedForm("b", "b.png", "../escape.png")});
    writeFile(root.filePath("escape.png"));
    ProjectGrid grid(shared->project);
    deleteAndWait(grid, grid.projects()[0]);
    deleteAndWait(grid, grid.projects()[0]);
    EXPECT_TRUE(QFile::exists(document("favorFonts")));
    EXPECT_TRUE(QFile::exists(root.filePath("escape.png")));
    EXPECT_TRUE(grid.projects().isEmpty());
}

}  // namespace
}  // namespace lumvik::testing
