// The home gallery on screen (offscreen): chips and cells from the catalogue, playback only in
// view, a click that opens the editor on a dated copy, and the notice about a damaged list.

#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "BinaryPropertyList.h"
#include "FakeDesktopHelper.h"
#include "ShellFixture.h"
#include "lumvik/shell/GalleryCells.h"
#include "lumvik/shell/TemplateController.h"
#include "lumvik/storedform/PropertyList.h"
#include "platform/services/Permissions.h"

namespace lumvik::testing {
namespace {

class TemplateControllerTest : public ShellFixture {
  protected:
    // A gallery shown at width x height on a navigation stack of its own.
    TemplateController* show(DeviceIdiom idiom, int width, int height) {
        QWidget* root = showStack(idiom, width, height);
        auto* gallery = new TemplateController(screenContext, root);
        gallery->resize(width, height);
        gallery->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
        QCoreApplication::processEvents();  // the first category's templates
        QCoreApplication::processEvents();  // the cells' players
        return gallery;
    }
};

TEST_F(TemplateControllerTest, ListsTheCategoriesAndLoopsOnlyTheVisibleTemplates) {
    loadShared();
    TemplateController* gallery = show(DeviceIdiom::pad, 820, 500);
    ASSERT_EQ(gallery->chipCells().size(), 2);
    EXPECT_EQ(gallery->chipCells()[1]->accessibleName(), "Tall");
    EXPECT_FALSE(gallery->chipCells()[0]->isSelectedState());  // none until one is tapped
    ASSERT_EQ(gallery->templateCells().size(), 3);
    // (820 - 50) / 4 wide, and wide cells (width / 1.77) in the first category; whole pixels.
    EXPECT_NEAR(gallery->templateCells()[0]->width(), 192.5, 1);
    EXPECT_NEAR(gallery->templateCells()[0]->height(), 192.5 / 1.77, 1);
    EXPECT_EQ(gallery->livePlayerCount(), 3);
    ASSERT_EQ(FakePreviewPlayer::live().size(), 3);
    EXPECT_TRUE(FakePreviewPlayer::live()[0]->source.endsWith("/tpl_w0.mp4"));
    EXPECT_TRUE(FakePreviewPlayer::live()[0]->playing);

    // A frame reaches the cell and is drawn.
    QSignalSpy firstFrame(gallery, &TemplateController::firstPreviewFrameShown);
    FakePreviewPlayer::live()[0]->emitFrame(Qt::red);
    const QImage drawn = gallery->templateCells()[0]->grab().toImage();
    EXPECT_EQ(firstFrame.size(), 1);
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(Qt::red));

    // The tall category: 9 cells of 192.5 x 320.8 in rows of four; two rows fit in 500 points
    // (10 + 320 + 10 + 320 > 500, so the second row is partly in view, the third not at all).
    QTest::mouseClick(gallery->chipCells()[1], Qt::LeftButton);
    EXPECT_EQ(gallery->titleLabel()->text(), "Tall");
    EXPECT_TRUE(gallery->chipCells()[1]->isSelectedState());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(gallery->templateCells().size(), 9);
    EXPECT_NEAR(gallery->templateCells()[0]->height(), 192.5 / 0.6, 1);
    EXPECT_EQ(gallery->livePlayerCount(), 8);
    EXPECT_EQ(FakePreviewPlayer::live().size(), 8);

    // Scrolling to the end: the first row leaves, the last comes in; its template has no movie,
    // so its cell stays empty and gets no player.
    auto* scroll = gallery->findChildren<QScrollArea*>().last();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_FALSE(gallery->templateCells()[0]->hasPlayer());
    EXPECT_FALSE(gallery->templateCells()[8]->hasPlayer());
    EXPECT_TRUE(gallery->templateCells()[4]->hasPlayer());
    EXPECT_EQ(gallery->livePlayerCount(), 4);
}

TEST(CategoryCells, ATitleTakesTheRoomItNeedsAtTheStripsOneSize) {
    const QSizeF chip(64, 86);
    QList<int> pixelSizes;
    for (const char* title : {"Tall", "Occasions", "Geometric shapes", "Miscellaneous"}) {
        SCOPED_TRACE(title);
        CategoryCell cell;
        Category category;
        category.category = QString::fromLatin1(title);
        cell.configure(0, category);
        const QFont font = cell.titleFont(chip);
        pixelSizes << font.pixelSize();
        const int wanted = cell.wantedWidth(chip);
        EXPECT_GE(wanted, int(chip.width()));
        EXPECT_GE(wanted, QFontMetrics(font).horizontalAdvance(cell.title()));
    }
    EXPECT_EQ(pixelSizes.count(pixelSizes.first()), pixelSizes.size()) << "one size for all";
}

TEST_F(TemplateControllerTest, PhoneLayoutHasTwoColumns) {
    loadShared();
    TemplateController* gallery = show(DeviceIdiom::phone, 390, 700);
    ASSERT_EQ(gallery->templateCells().size(), 3);
    const QRect first = gallery->templateCells()[0]->geometry();
    EXPECT_EQ(first.topLeft(), QPoint(10, 10));
    EXPECT_EQ(first.width(), 180);
    EXPECT_NEAR(first.height(), 101.69, 1);
    EXPECT_EQ(gallery->templateCells()[1]->geometry().left(), 200);
    EXPECT_EQ(gallery->templateCells()[2]->geometry().left(), 10);
    EXPECT_NEAR(gallery->templateCells()[2]->geometry().top(), 121.69, 1);
}

TEST_F(TemplateControllerTest, AClickOpensTheEditorOnADatedCopyEachTime) {
    loadShared();
    TemplateController* gallery = show(DeviceIdiom::pad, 820, 500);
    const ProjectPtr shown = gallery->gallery().templateList()[1];
    QTest::mouseClick(gallery->templateCells()[1], Qt::LeftButton);
    QTest::mouseClick(gallery->templateCells()[1], Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_EQ(navigator->top(), opened[1]);
    const QString today = QLocale::c().toString(QDate::currentDate(), "yyyy-MM-dd");
    for (FakeEditor* editor : opened) {
        EXPECT_TRUE(editor->isTemplate);
        EXPECT_EQ(editor->project->createTime, today);
        EXPECT_EQ(editor->project->thumbVideo, "tpl_w1.mp4");
        EXPECT_NE(editor->project, shown);
    }
    EXPECT_NE(opened[0]->project, opened[1]->project);
    EXPECT_EQ(shown->createTime, "w1");
    EXPECT_TRUE(shared->project.projects.isEmpty());  // the editor decides whether to save

    // Leaving the editor shows the gallery again.
    opened[1]->leave();
    opened[0]->leave();
    QCoreApplication::processEvents();
    EXPECT_EQ(navigator->depth(), 0);
}

TEST_F(TemplateControllerTest, AsksForTrackingTwiceOneSecondAfterItIsShown) {
    loadShared();
    platform::services::TrackingConsent tracking;
    show(DeviceIdiom::pad, 820, 500);  // no consent service here: nothing scheduled
    EXPECT_TRUE(scheduled.isEmpty());

    ShellContext shell = context();
    shell.tracking = &tracking;
    TemplateController gallery(shell);
    gallery.show();
    ASSERT_EQ(scheduled.size(), 2);
    EXPECT_EQ(scheduled[0].first, 1000);
    EXPECT_EQ(scheduled[1].first, 1000);
    gallery.hide();
    gallery.show();
    EXPECT_EQ(scheduled.size(), 2);  // once per screen
}

TEST_F(TemplateControllerTest, ADamagedListIsToldOnceNamingTheKeptCopy) {
    QByteArray xml =
        propertyListToXml(QVariantList{templateForm("saved", ""), templateForm("x", "")});
    writeFile(document("projects"), xml.left(xml.lastIndexOf("<dict>") + 12));
    loadShared();
    ASSERT_EQ(shared->project.projects.size(), 1);
    const QString kept = shared->project.keptCopy();
    ASSERT_TRUE(kept.startsWith("projects.unreadable-"));

    TemplateController* gallery = show(DeviceIdiom::pad, 820, 500);
    auto boxes = gallery->findChildren<QMessageBox*>("keptCopyNotice");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->text().contains(kept));
    EXPECT_TRUE(boxes[0]->text().contains("damage"));
    EXPECT_TRUE(boxes[0]->isVisible());
    boxes[0]->button(QMessageBox::Ok)->click();
    QCoreApplication::processEvents();
    gallery->hide();
    gallery->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gallery->findChildren<QMessageBox*>("keptCopyNotice").isEmpty());
}

// A list refused for its size is whole, not damaged: the notice says that none of it was read,
// where it is kept, and that saving starts a new list.
TEST_F(TemplateControllerTest, AListRefusedForItsSizeIsToldSoNotAsDamaged) {
    writeFile(document("projects"), sharedProjectList());
    loadShared();
    EXPECT_TRUE(shared->project.projects.isEmpty());
    const QString kept = shared->project.keptCopy();
    ASSERT_TRUE(kept.startsWith("projects.unreadable-"));
    EXPECT_TRUE(shared->project.keptForSize());

    TemplateController* gallery = show(DeviceIdiom::pad, 820, 500);
    const auto boxes = gallery->findChildren<QMessageBox*>("keptCopyNotice");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->text().contains(kept));
    EXPECT_TRUE(boxes[0]->text().contains("larger than this program reads"));
    EXPECT_FALSE(boxes[0]->text().contains("damage"));
}

// "Follow us" hands the page to the desktop's helper and says so when no browser opens; a page
// that is not set (the default) or is no web address is said too, and nothing is asked of the
// helper. Before, each of these but a browser that opened did nothing without a word.
TEST_F(TemplateControllerTest, FollowUsSaysWhenNoPageOpens) {
    const struct {
        const char* name;
        QString link;
        int helperStatus;
        bool asked;
        QString said;  // in the alert; empty: no alert
    } cases[] = {
        {"a browser opens", "https://social.example/lumvik", 0, true, {}},
        {"the helper fails", "https://social.example/lumvik", 1, true,
         "https://social.example/lumvik"},
        {"no page set", "", 0, false, "social/pageLink"},
        {"no web address", "file:///etc/passwd", 0, false, "file:///etc/passwd"},
    };
    loadShared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDesktopHelper helper(c.helperStatus);
        QWidget* root = showStack(DeviceIdiom::pad, 820, 500);
        screenContext.socialPageLink = c.link;
        auto* gallery = new TemplateController(screenContext, root);
        gallery->resize(820, 500);
        gallery->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
        QToolButton* follow = nullptr;
        for (QToolButton* button : gallery->findChildren<QToolButton*>())
            if (button->text() == "Follow us") follow = button;
        ASSERT_TRUE(follow);
        QTest::mouseClick(follow, Qt::LeftButton);
        if (c.asked) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !helper.asked().isEmpty(); }, 10000));
            EXPECT_EQ(helper.asked().trimmed(), c.link.toUtf8());
        }
        QMessageBox* alert = nullptr;
        QTest::qWaitFor([&] { return alert = gallery->findChild<QMessageBox*>("linkAlert"); },
                        c.said.isEmpty() ? 500 : 10000);
        ASSERT_EQ(alert != nullptr, !c.said.isEmpty());
        if (alert) {
            EXPECT_TRUE(alert->isVisible());
            EXPECT_TRUE(alert->text().contains(QChar(0x2068) + c.said + QChar(0x2069)))
                << alert->text().toStdString();
            alert->close();
        }
        if (!c.asked) EXPECT_TRUE(helper.asked().isEmpty());
    }
}

}  // namespace
}  // namespace lumvik::testing
