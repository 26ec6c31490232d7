// Deleting a saved project: found by identity, its files and thumbnail gone, the list rewritten.

#include <gtest/gtest.h>

#include <QFile>

#include "ShellFixture.h"
#include "lumvik/shell/ProjectGrid.h"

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
    // Its photo goes (as the store's rule says), its thumbnail stays while the twin shows it.
    EXPECT_FALSE(QFile::exists(document("b.png")));
    EXPECT_TRUE(QFile::exists(document("thumb_b.png")));

    EXPECT_EQ(grid.deleteProject(third), -1);  // already gone: nothing changes
    EXPECT_EQ(grid.projects().size(), 2);

    EXPECT_EQ(grid.deleteProject(grid.projects()[0]), 0);
    EXPECT_FALSE(QFile::exists(document("a.png")));
    EXPECT_FALSE(QFile::exists(document("thumb_a.png")));
    EXPECT_EQ(grid.deleteProject(grid.projects()[0]), 0);
    EXPECT_FALSE(QFile::exists(document("thumb_b.png")));

    // The list file holds an empty array, once written.
    ASSERT_TRUE(shared->project.finishSaving(std::chrono::milliseconds::max()));
    SharedManager again;
    EXPECT_TRUE(again.project.projects.isEmpty());
    EXPECT_TRUE(QFile::exists(document("projects")));
}

TEST_F(ProjectGridTest, AThumbnailNamingAStoredListIsNotDeleted) {
    writeFile(document("favorFonts"));
    loadShared({savedForm("a", "a.png", "favorFonts"), savedForm("b", "b.png", "../escape.png")});
    writeFile(root.filePath("escape.png"));
    ProjectGrid grid(shared->project);
    grid.deleteProject(grid.projects()[0]);
    grid.deleteProject(grid.projects()[0]);
    EXPECT_TRUE(QFile::exists(document("favorFonts")));
    EXPECT_TRUE(QFile::exists(root.filePath("escape.png")));
    EXPECT_TRUE(grid.projects().isEmpty());
}

}  // namespace
}  // namespace lumvik::testing
