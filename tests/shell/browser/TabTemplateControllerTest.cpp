// The template browser drawn offscreen with real events: the first layouts size the previews
// from the strip's height and centre the first one, the previews are live compositions drawn
// whole, a drag comes to rest on the next template, a tab starts its category at its first
// template, and Done hands the chosen indices to the editor while Cancel only closes.

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ModelFixture.h"
#include "lumvik/shell/browser/SnappingStripLayout.h"
#include "lumvik/shell/browser/TabCategoryCell.h"
#include "lumvik/shell/browser/TabTemplateCell.h"
#include "lumvik/shell/browser/TabTemplateController.h"
#include "lumvik/shell/browser/TemplateStripView.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Runs the whole browser screen with real mouse and key events over a small catalogue made for the
// test. The fixture writes one-colour photos and builds two categories of templates from them,
// present() shows the controller over an owner window and waits until it has appeared, and drag()
// moves the strip and waits for it to rest. The tests then check that the layout's centred page,
// the browser's indices and the cells' projects agree. Whatever Done hands over is collected as
// pairs of category and template index.
struct RecordingEditor : TabTemplateDelegate {
    void applyTemplate(int category, int item) override { applied.append({category, item}); }
    QList<std::pair<int, int>> applied;
};

// Template i of category c takes colour (c + i) % 3, so category 0 opens on red, category 1 on
// green, and neighbours differ.
const QColor colours[] = {QColor(220, 30, 30), QColor(30, 200, 60), QColor(40, 70, 230)};

class BrowserScreen : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The builder takes the blank movie and the aspect ratios from the shipped content.
        for (const char* shipped : {"blank.mp4", "AppData.plist"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(LUMVIK_TEST_RESOURCES "/") + shipped,
                                    resource(shipped)));
        QVariantList categories;
        for (int c = 0; c < 2; ++c) {
            // Category 0 gets three templates and category 1 four. The names carry both indices: c
            // = 1, i = 0 gives photo10.png and "t10", which the tab test looks for.
            QVariantList forms;
            for (int i = 0; i < 3 + c; ++i) {
                const QString photo = QStringLiteral("photo%1%2.png").arg(c).arg(i);
                // 90 by 160 is 9:16, the same shape as the strip's items.
                QImage image(90, 160, QImage::Format_RGB32);
                image.fill(colours[(c + i) % 3]);
                ASSERT_TRUE(image.save(resource(photo)));
                ProjectPtr project = Project::init();
                project->createTime = QStringLiteral("t%1%2").arg(c).arg(i);
                project->appendBackground(ContentType::photo, photo);
                // The catalogue is made of dictionaries, so the project is finished, background
                // included, before it is converted.
                forms.append(project->toDictionary());
            }
            categories.append(
                Dictionary{{"category", c == 0 ? "Bright" : "Calm"}, {"templates", forms}});
        }
        templates = TemplateManager::initWithArray(categories);
        owner.resize(900, 700);
    }

    // A stripHeight of 0 leaves the strip its own height; another value is fixed before the first
    // layout, which derives the item size from it. The checks are EXPECTs because ASSERT cannot be
    // used in a function that returns a value.
    TabTemplateController* present(int stripHeight = 0) {
        auto* screen = new TabTemplateController(templates, &owner);
        if (stripHeight) screen->templateCollection()->setFixedHeight(stripHeight);
        screen->setDelegate(editor);
        owner.show();
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->didShow(); }));
        return screen;
    }

    // Drags the strip by dx and lets go after holding still, then waits for it to rest.
    static void drag(TemplateStripView* strip, int dx) {
        QSignalSpy rested(strip, &TemplateStripView::didEndDecelerating);
        const QPoint start(strip->width() / 2, strip->height() / 2);
        QTest::mousePress(strip, Qt::LeftButton, {}, start);
        // The way is covered in quarters: a dx of -100 moves to -25, -50, -75 and then -100.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(strip, start + QPoint(dx * step / 4, 0));
        // The pause lets the speed of the moves die away, so that the distance decides where the
        // strip rests and not a fling.
        QTest::qWait(120);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, start + QPoint(dx, 0));
        // wait() sees only signals sent after it starts. The count covers a strip that already
        // came to rest during the release.
        EXPECT_TRUE(rested.wait(2000) || rested.count() == 1);
    }

    // Members are destroyed in reverse order, so the owner, with a screen that is still its child,
    // goes before the templates.
    TemplateManager templates;
    QWidget owner;
    std::shared_ptr<RecordingEditor> editor = std::make_shared<RecordingEditor>();
};

TEST_F(BrowserScreen, FirstLayoutsCentreTheFirstOfLivePreviewsAt720) {
    TabTemplateController* screen = present(500);
    SnappingStripLayout* layout = screen->snappingStripLayout();
    TemplateStripView* strip = screen->templateCollection();
    // 0.9 of the strip's 500 is 450, and 450 * 9 / 16 is 253.125.
    EXPECT_EQ(layout->itemSize, QSizeF(253.125, 450));
    EXPECT_EQ(layout->minimumLineSpacing, 20);
    // Half the width left over goes on each side, which lets the first item reach the middle. A
    // strip 900 wide would have 323.4375.
    EXPECT_EQ(strip->contentInset().left, (strip->width() - 253.125) / 2);
    EXPECT_EQ(layout->centeredPage(), 0);
    ASSERT_EQ(screen->categoryCells().size(), 2);
    EXPECT_TRUE(screen->categoryCells()[0]->underBarVisible());
    EXPECT_FALSE(screen->categoryCells()[1]->underBarVisible());
    EXPECT_TRUE(screen->doneButton()->isEnabled());

    TabTemplateCell* first = strip->cellForItem(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->project(), screen->browser().cloneProjects()[0]);
    EXPECT_TRUE(first->buildError().isEmpty()) << first->buildError().toStdString();
    ASSERT_TRUE(first->player());
    EXPECT_EQ(first->videoView()->layer().videoGravity,
              platform::media::VideoGravity::resizeAspect);
    // Frames arrive some time after the player is made, and the lines below dereference this one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->player()->currentFrame() != nullptr; }, 5000));
    const auto frame = first->player()->currentFrame();
    EXPECT_LE(std::max(frame->width(), frame->height()), 720);
    // Widget geometry is in whole pixels while the item is 253.125 wide, hence the tolerance of 1.
    EXPECT_NEAR(first->geometry().center().x(), strip->width() / 2, 1);

    // The first preview shows its photo's red in the middle of the strip.
    QTest::qWait(50);
    const QImage shot = owner.grab().toImage();
    // The cell's geometry is relative to the strip but the picture is of the owner, so the point
    // has to be mapped.
    const QPoint middle = strip->mapTo(&owner, first->geometry().center());
    const QColor seen = shot.pixelColor(middle);
    // The photo is (220, 30, 30). The wide limits leave room for colour shifts on the way through
    // video, yet still rule out the green and blue photos.
    EXPECT_GT(seen.red(), 150);
    EXPECT_LT(seen.green(), 100);
    if (const QByteArray folder = qgetenv("LUMVIK_SHOTS"); !folder.isEmpty())
        shot.save(QDir(QString::fromUtf8(folder)).filePath("browser-test-first.png"));
}

TEST_F(BrowserScreen, ADragRestsOnTheNextTemplateAndATabStartsItsCategoryAtTheFirst) {
    TabTemplateController* screen = present();
    TemplateStripView* strip = screen->templateCollection();
    // One page is an item and the gap after it. A drag of 0.7 of a page passes the halfway point
    // and goes on; 0.3 does not and falls back.
    const double page = screen->snappingStripLayout()->itemSize.width() + 20;
    drag(strip, -int(page * 0.7));
    EXPECT_EQ(screen->snappingStripLayout()->centeredPage(), 1);
    EXPECT_EQ(screen->browser().templateIndex(), 1);
    drag(strip, -int(page * 0.3));
    EXPECT_EQ(screen->browser().templateIndex(), 1) << "too short a drag comes back";

    QTest::mouseClick(screen->categoryCells()[1], Qt::LeftButton);
    EXPECT_TRUE(screen->categoryCells()[1]->underBarVisible());
    EXPECT_FALSE(screen->categoryCells()[0]->underBarVisible());
    EXPECT_EQ(screen->browser().categoryIndex(), 1);
    // The index was 1 in the category just left, so 0 here shows that it was reset and not carried
    // over.
    EXPECT_EQ(screen->browser().templateIndex(), 0);
    EXPECT_EQ(screen->snappingStripLayout()->centeredPage(), 0);
    EXPECT_EQ(strip->cellForItem(0)->project(), screen->browser().cloneProjects()[0]);
    EXPECT_EQ(strip->cellForItem(0)->project()->createTime, "t10");

    strip->setFocus();
    QSignalSpy rested(strip, &TemplateStripView::didEndDecelerating);
    QTest::keyClick(strip, Qt::Key_Right);
    QTest::keyClick(strip, Qt::Key_Right);
    // The second key may arrive while the first step is still moving, so two separate rests cannot
    // be counted on. One rest and no running animation is enough.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rested.count() >= 1 && !strip->isAnimating(); }));
    EXPECT_EQ(screen->browser().templateIndex(), 2);

    QSignalSpy dismissed(screen, &TabTemplateController::dismissed);
    // The pointer turns null when the screen is deleted, which is waited for below; the screen
    // must not be used after that.
    QPointer<TabTemplateController> alive(screen);
    QTest::mouseClick(screen->doneButton(), Qt::LeftButton);
    EXPECT_EQ(editor->applied, (QList<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }));
}

TEST_F(BrowserScreen, CancelOnlyCloses) {
    TabTemplateController* screen = present();
    QSignalSpy dismissed(screen, &TabTemplateController::dismissed);
    QTest::mouseClick(screen->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_TRUE(editor->applied.isEmpty());
}

}  // namespace
