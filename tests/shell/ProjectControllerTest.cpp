// The saved-projects grid on screen (offscreen): saved order, sizes, opening in place, and
// deleting after the confirmation.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "FileSizeLimit.h"
#include "QtTry.h"
#include "ShellFixture.h"
#include "lumvik/global/InterfaceText.h"
#include "lumvik/shell/ProjectCell.h"
#include "lumvik/shell/ProjectController.h"

namespace lumvik::testing {
namespace {

class ProjectControllerTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        QVariantList forms;
        for (const char* date : {"2024-05-01", "2024-05-02", "2024-05-03"}) {
            ProjectPtr project = Project::init();
            project->createTime = date;
            project->thumbImage = QStringLiteral("thumb_%1.png").arg(date);
            project->appendBackground(ContentType::photo, QStringLiteral("%1.png").arg(date));
            writeImage(document(project->thumbImage), 50, 50);
            writeFile(document(QStringLiteral("%1.png").arg(date)));
            forms.append(project->toDictionary());
        }
        loadShared(forms);
    }
    ProjectController* show(DeviceIdiom idiom, int width, int height) {
        QWidget* root = showStack(idiom, width, height);
        auto* grid = new ProjectController(screenContext, root);
        grid->resize(width, height);
        grid->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
        return grid;
    }
    QMessageBox* confirmation(ProjectController* grid) {
        // A closed alert may linger until deleted; the one asking now is the visible one.
        QMessageBox* shown = nullptr;
        for (QMessageBox* box : grid->findChildren<QMessageBox*>("confirmDelete"))
            if (box->isVisible()) shown = box;
        EXPECT_TRUE(shown);
        return shown;
    }
};

TEST_F(ProjectControllerTest, ShowsTheSavedProjectsInSavedOrder) {
    ProjectController* grid = show(DeviceIdiom::pad, 820, 700);
    ASSERT_EQ(grid->cells().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grid->cells()[i]->project(), shared->project.projects[i]);
        EXPECT_EQ(grid->cells()[i]->text(), shared->project.projects[i]->createTime);
        // A small picture is never enlarged.
        QTRY_COMPARE(grid->cells()[i]->thumbnail().size(), QSize(50, 50));
    }
    EXPECT_NEAR(grid->cells()[0]->width(), 196.5, 1);
    EXPECT_NEAR(grid->cells()[0]->height(), 327.5, 1);
    EXPECT_LT(grid->cells()[0]->x(), grid->cells()[1]->x());
    EXPECT_EQ(grid->cells()[0]->y(), grid->cells()[2]->y());

    // A project saved elsewhere (the editor) appears the next time the grid is shown.
    shared->project.projects.append(Project::init());
    stack->hide();
    stack->show();
    EXPECT_EQ(grid->cells().size(), 4);
}

TEST_F(ProjectControllerTest, PhoneLayoutFillsTheGridWithTwoByTwo) {
    ProjectController* grid = show(DeviceIdiom::phone, 390, 710);  // a 700-point grid
    ASSERT_EQ(grid->cells().size(), 3);
    EXPECT_EQ(grid->cells()[0]->size(), QSize(185, 340));
    EXPECT_EQ(grid->cells()[2]->pos(), QPoint(5, 355));
}

TEST_F(ProjectControllerTest, RightToLeftTheGridFillsFromTheRight) {
    QWidget* root = showStack(DeviceIdiom::phone, 390, 710);
    root->setLayoutDirection(Qt::RightToLeft);
    auto* grid = new ProjectController(screenContext, root);
    grid->resize(390, 710);
    grid->show();
    ASSERT_EQ(grid->cells().size(), 3);
    EXPECT_EQ(grid->cells()[0]->geometry(), QRect(200, 5, 185, 340));
    EXPECT_EQ(grid->cells()[1]->x(), 5);
    EXPECT_EQ(grid->cells()[2]->x(), 200);
}

TEST_F(ProjectControllerTest, AClickOpensTheSavedObjectItself) {
    ProjectController* grid = show(DeviceIdiom::pad, 820, 700);
    QTest::mouseClick(grid->cells()[1], Qt::LeftButton, {}, QPoint(20, 100));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0]->project, shared->project.projects[1]);
    EXPECT_FALSE(opened[0]->isTemplate);
    EXPECT_EQ(navigator->top(), opened[0]);
}

TEST_F(ProjectControllerTest, DeleteAsksThenRemovesTheProjectItsFilesAndThumbnail) {
    ProjectController* grid = show(DeviceIdiom::pad, 820, 700);
    const ProjectPtr second = shared->project.projects[1];

    QTest::mouseClick(grid->cells()[1]->deleteButton(), Qt::LeftButton);
    QMessageBox* box = confirmation(grid);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "Do you watn to Delete this project?");
    ASSERT_EQ(box->buttons().size(), 2);
    QTest::mouseClick(box->findChild<QPushButton*>("no"), Qt::LeftButton);
    EXPECT_EQ(shared->project.projects.size(), 3);
    EXPECT_TRUE(opened.isEmpty());

    QTest::mouseClick(grid->cells()[1]->deleteButton(), Qt::LeftButton);
    box = confirmation(grid);
    ASSERT_TRUE(box);
    QTest::mouseClick(box->findChild<QPushButton*>("yes"), Qt::LeftButton);
    ASSERT_EQ(shared->project.projects.size(), 2);
    EXPECT_FALSE(shared->project.projects.contains(second));
    ASSERT_EQ(grid->cells().size(), 2);
    EXPECT_EQ(grid->cells()[1]->text(), "2024-05-03");
    // Its files go once the list without it is on disk.
    ASSERT_TRUE(shared->project.finishSaving(std::chrono::milliseconds::max()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(document("2024-05-02.png")); }));
    EXPECT_FALSE(QFile::exists(document("thumb_2024-05-02.png")));
    EXPECT_TRUE(QFile::exists(document("thumb_2024-05-03.png")));
    EXPECT_TRUE(grid->findChildren<QMessageBox*>("deleteFailed").isEmpty());
    SharedManager reread;
    ASSERT_EQ(reread.project.projects.size(), 2);
    EXPECT_EQ(reread.project.projects[1]->createTime, "2024-05-03");
    EXPECT_TRUE(opened.isEmpty());  // the delete button does not open the project
}

TEST_F(ProjectControllerTest, ADeleteThatCannotBeWrittenSaysSoAndTheProjectStays) {
    ProjectController* grid = show(DeviceIdiom::pad, 820, 700);
    const QList<ProjectPtr> before = shared->project.projects;
    {
        FileSizeLimit full(64);  // the disk is full
        ASSERT_TRUE(full.active());
        QTest::mouseClick(grid->cells()[1]->deleteButton(), Qt::LeftButton);
        QMessageBox* box = confirmation(grid);
        ASSERT_TRUE(box);
        QTest::mouseClick(box->findChild<QPushButton*>("yes"), Qt::LeftButton);
        EXPECT_EQ(grid->cells().size(), 2);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !grid->findChildren<QMessageBox*>("deleteFailed").isEmpty(); }, 60000));
    }
    QMessageBox* alert = grid->findChildren<QMessageBox*>("deleteFailed").constFirst();
    EXPECT_TRUE(alert->text().startsWith(
        QString("The project %1 could not be deleted").arg(isolated("2024-05-02"))))
        << alert->text().toStdString();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(shared->project.projects, before);
    ASSERT_EQ(grid->cells().size(), 3);
    EXPECT_EQ(grid->cells()[1]->text(), "2024-05-02");
    for (const char* name : {"2024-05-02.png", "thumb_2024-05-02.png"})
        EXPECT_TRUE(QFile::exists(document(name))) << name;
    QTest::mouseClick(alert->buttons().constFirst(), Qt::LeftButton);
    SharedManager reread;
    EXPECT_EQ(reread.project.projects.size(), 3);
}

TEST_F(ProjectControllerTest, YesOnAProjectAlreadyGoneChangesNothing) {
    ProjectController* grid = show(DeviceIdiom::pad, 820, 700);
    const ProjectPtr first = shared->project.projects[0];
    QMessageBox* box = grid->confirmDelete(first);
    shared->project.projects.removeFirst();
    QTest::mouseClick(box->findChild<QPushButton*>("yes"), Qt::LeftButton);
    EXPECT_EQ(shared->project.projects.size(), 2);
    EXPECT_EQ(grid->cells().size(), 3);
    EXPECT_TRUE(QFile::exists(document("2024-05-01.png")));
}

// Thousands of saved projects cost a screenful of cells: only the rows in view have cells, which
// scrolling hands on to the rows coming in, each opening its own project.
TEST_F(ProjectControllerTest, OnlyTheRowsInViewHaveCells) {
    for (int i = 0; i < 2000; ++i) {
        ProjectPtr project = Project::init();
        project->createTime = QString::number(i);
        shared->project.projects.append(project);
    }
    ProjectController* grid = show(DeviceIdiom::pad, 820, 700);
    const qsizetype total = shared->project.projects.size();
    // Pad cells are 327.5 high: three rows of four are in a 700-point grid.
    EXPECT_EQ(grid->firstIndex(), 0);
    EXPECT_EQ(grid->cells().size(), 12);
    EXPECT_EQ(grid->findChildren<ProjectCell*>().size(), 12);

    auto* area = grid->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    QScrollBar* bar = area->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 500 * 327);
    bar->setValue(bar->maximum());
    ASSERT_FALSE(grid->cells().isEmpty());
    EXPECT_LE(grid->findChildren<ProjectCell*>().size(), 12);
    EXPECT_EQ(grid->firstIndex() + grid->cells().size(), total);
    ProjectCell* last = grid->cells().last();
    EXPECT_EQ(last->project(), shared->project.projects.last());
    EXPECT_EQ(last->text(), "1999");
    EXPECT_TRUE(last->isVisible());
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(20, 100));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0]->project, shared->project.projects.last());

    // Back at the top, the first cells show the first projects again.
    bar->setValue(0);
    EXPECT_EQ(grid->firstIndex(), 0);
    EXPECT_EQ(grid->cells()[0]->project(), shared->project.projects[0]);
}

// A thumbnail is decoded off the GUI thread at the size the cell shows it, however large the
// picture is; a pipe in a thumbnail's place is never opened (it would wait for a writer).
TEST_F(ProjectControllerTest, ThumbnailsAreDecodedAwayAtTheCellsSize) {
    ProjectPtr big = shared->project.projects[0];
    writeImage(document(big->thumbImage), 5000, 5000);
    ProjectPtr piped = shared->project.projects[1];
    piped->thumbImage = QStringLiteral("thumb_pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(document(piped->thumbImage)).constData(), 0600), 0);

    ProjectController* grid = show(DeviceIdiom::pad, 820, 700);
    ProjectCell* first = grid->cells()[0];
    const QSize room = first->pictureSize();
    QTRY_VERIFY(!first->thumbnail().isNull());
    // Fitting the cell's picture, no larger.
    EXPECT_TRUE(first->thumbnail().width() == room.width() ||
                first->thumbnail().height() == room.height());
    EXPECT_LE(first->thumbnail().width(), room.width());
    EXPECT_LE(first->thumbnail().height(), room.height());
    QTRY_COMPARE(grid->thumbnails().pendingCount(), 0);
    EXPECT_TRUE(grid->cells()[1]->thumbnail().isNull());
    EXPECT_TRUE(decodeThumbnail(document(piped->thumbImage), room).isNull());
    QTRY_VERIFY(!grid->cells()[2]->thumbnail().isNull());

    // Shown again, the pictures come from the cache, at once.
    stack->hide();
    stack->show();
    EXPECT_FALSE(grid->cells()[0]->thumbnail().isNull());
}

// A wide or a square project's picture shows whole in its tall cell, its ends too, not cut to a
// strip of its middle.
TEST_F(ProjectControllerTest, ThumbnailsShowWholeWhateverTheirShape) {
    struct Case {
        const char* name;
        QSize size;
    };
    for (const Case& c : {Case{"16:9", {320, 180}}, Case{"1:1", {200, 200}}}) {
        SCOPED_TRACE(c.name);
        // Red, with a blue band at its left end and a green one at its right end.
        QImage picture(c.size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const int band = c.size.width() / 10;
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < band; ++x) {
                picture.setPixelColor(x, y, Qt::blue);
                picture.setPixelColor(c.size.width() - 1 - x, y, Qt::green);
            }
        const QString path = document(shared->project.projects[0]->thumbImage);
        ASSERT_TRUE(picture.save(path));
        ProjectController* grid = show(DeviceIdiom::pad, 820, 700);
        ProjectCell* cell = grid->cells()[0];
        ASSERT_LT(cell->pictureSize().width(), cell->pictureSize().height()) << "a tall cell";
        QTRY_VERIFY(!cell->thumbnail().isNull());
        const QImage shown = cell->grab().toImage();
        auto count = [&](const QColor& colour) {
            int found = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QColor at = shown.pixelColor(x, y);
                    if (std::abs(at.red() - colour.red()) + std::abs(at.green() - colour.green()) +
                            std::abs(at.blue() - colour.blue()) <
                        60)
                        ++found;
                }
            return found;
        };
        const int whole = cell->width() * cell->width() * c.size.height() / c.size.width();
        EXPECT_GT(count(Qt::blue), whole / 20) << "its left end shows";
        EXPECT_GT(count(Qt::green), whole / 20) << "its right end shows";
        EXPECT_EQ(cell->thumbnail().size(), c.size.scaled(cell->pictureSize(), Qt::KeepAspectRatio))
            << "decoded to fit, no larger";
        delete grid;
    }
}

// Scrolling asks for the pictures at every step: the GUI thread never looks at their files. The
// workers look at them again when the grid is shown anew, as the editor may have written them.
TEST_F(ProjectControllerTest, ThumbnailFilesAreLookedAtAwayAndAgainWhenShownAnew) {
    ProjectController* grid = show(DeviceIdiom::pad, 820, 700);
    QTRY_VERIFY(!grid->cells()[0]->thumbnail().isNull());
    QTRY_COMPARE(grid->thumbnails().pendingCount(), 0);
    const QString path = document(shared->project.projects[0]->thumbImage);
    const QSize room = grid->cells()[0]->pictureSize();

    // Kept, the picture is shown as it is, without a look at the file.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(grid->thumbnails().image(path, room).size(), QSize(50, 50));
    EXPECT_EQ(grid->thumbnails().pendingCount(), 0);

    // Written anew meanwhile, it is decoded again once the grid is shown anew.
    writeImage(path, 80, 40);
    grid->reload();
    QTRY_COMPARE(grid->cells()[0]->thumbnail().size(), QSize(80, 40));
    QTRY_COMPARE(grid->thumbnails().pendingCount(), 0);
    // Unchanged, it stays as it is.
    grid->reload();
    EXPECT_EQ(grid->cells()[0]->thumbnail().size(), QSize(80, 40));
    QTRY_COMPARE(grid->thumbnails().pendingCount(), 0);
    EXPECT_EQ(grid->cells()[0]->thumbnail().size(), QSize(80, 40));
}

}  // namespace
}  // namespace lumvik::testing
