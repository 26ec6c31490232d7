// The media panels offscreen in the editor screen, with real clicks and drags over the shipped
// content: stickers added from the pad panel and the phone screen, a sticker animation, a
// background replaced and added, the music trimmed; each shows in the preview and undo restores
// what was recorded.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "FakeDesktopHelper.h"
#include "PanelTestSupport.h"
#include "QtTry.h"
#include "StripClicks.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/tools/ToolTitles.h"
#include "lumvik/global/Global.h"
#include "lumvik/panels/media/widgets/AudioTrimView.h"
#include "lumvik/panels/media/widgets/BgView.h"
#include "lumvik/panels/media/widgets/MediaCells.h"
#include "lumvik/panels/media/widgets/MusicView.h"
#include "lumvik/panels/media/widgets/StickerAnimationView.h"
#include "lumvik/panels/media/widgets/StickerController.h"
#include "lumvik/panels/media/widgets/StickerView.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Each test gets its own editor, on a project made from the first shipped template, and its own
// documents directory. The tests drive the editor through its controller and read the results from
// the project, the panels and the preview's frames.
class MediaPanelsScreen : public ::testing::Test {
  protected:
    // A failed ASSERT here skips the test's body, but TearDown still runs; resetting an empty
    // screen does nothing.
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        const auto& categories = SharedManager::shared().templates.categories;
        ASSERT_FALSE(categories.isEmpty());
        project = categories.first().makeProjects().first();
        project->resetHistory();
        screen = editorWithMediaPanels(project, std::make_shared<ProjectListStore>(list), &panels);
        // High enough for the sticker panel's full 300 beside the preview's share of the window.
        screen->resize(900, 1000);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        ASSERT_TRUE(panels);
        // The player and its first frame arrive through the event loop. Tests compare preview
        // images, so none may begin before there is a frame to show.
        QTRY_VERIFY_WITH_TIMEOUT(
            screen->videoView()->player() && screen->videoView()->player()->currentFrame(), 20000);
    }
    // The editor is destroyed while LUMVIK_DOCUMENTS still names the temporary directory.
    void TearDown() override {
        screen.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
    }

    EditController& controller() { return screen->controller(); }
    // Asked of the controller at each call, so that a check after an undo reads the project as it
    // is then and not through a pointer taken earlier.
    ProjectPtr current() { return controller().project(); }
    // A failed ASSERT returns from this helper only: the failure is recorded, but the calling test
    // goes on with its next line.
    void click(QWidget* widget) {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    void clickItem(CellStrip* strip, int item) { ASSERT_TRUE(clickStripCell(strip, item)) << item; }
    // Looks at the displayed cells only. A player alone is not enough: it must be attached to the
    // cell's video view and have a current frame, so true means that a picture has really arrived.
    static bool anyPreviewPlaying(CellStrip* strip) {
        for (int item : strip->displayedItems())
            if (auto* cell = qobject_cast<PreviewCollectionCell*>(strip->cell(item));
                cell && cell->preview().player() && cell->videoView()->player() &&
                cell->videoView()->player()->currentFrame())
                return true;
        return false;
    }
    // Unlike the check above, this goes over the whole strip, cells scrolled out of sight
    // included, and asks for no frame. A result of 0 therefore means that no cell still holds a
    // player. An item without a cell, or with one of another class, is passed over by the cast.
    static int playersAttached(CellStrip* strip) {
        int count = 0;
        for (int item = 0; item < strip->count(); ++item)
            if (auto* cell = qobject_cast<PreviewCollectionCell*>(strip->cell(item));
                cell && cell->videoView()->player())
                ++count;
        return count;
    }

    QTemporaryDir documents;
    ProjectManager list;
    ProjectPtr project;
    MediaPanels* panels = nullptr;
    // Declared last, so it would also be destroyed first, before the project, the list and the
    // directory that it was built on.
    std::unique_ptr<EditorWidget> screen;
};

TEST_F(MediaPanelsScreen, PadPanelAddsAStickerPerTapAndUndoTakesItBack) {
    const int before = int(current()->overlayArray.size());
    // Taken at 1.5 because the stickers will start at 1.0, which puts this moment inside them. The
    // seek to 1.0 comes afterwards, so that it is the position in force when the cells are tapped.
    const QImage frameBefore = previewFrameAt(*screen, 1.5);
    ASSERT_FALSE(frameBefore.isNull());
    controller().seekPreview(1.0);

    controller().didSelectTool(tools::sticker);
    StickerView* view = panels->stickerView();
    ASSERT_EQ(shownPanel(*screen), view);
    EXPECT_EQ(screen->panelPlace()->height(), int(StickerView::panelHeight));
    EXPECT_EQ(view->collectionCategory()->selectedItem(), 0);
    const int stickers =
        int(SharedManager::shared().sticker.categoryArray.first().dictArray.size());
    ASSERT_GT(stickers, 0);
    // The strip is filled through the event loop after the panel is shown, so both its count and
    // its playing previews are waited for.
    QTRY_COMPARE(view->collection()->count(), stickers);
    QTRY_VERIFY_WITH_TIMEOUT(anyPreviewPlaying(view->collection()), 10000);

    // The same cell twice: a second tap is not taken as a repeat or a deselection, but adds a
    // layer of its own.
    clickItem(view->collection(), 0);
    clickItem(view->collection(), 0);
    QTRY_COMPARE(int(current()->overlayArray.size()), before + 2);
    EXPECT_EQ(shownPanel(*screen), view) << "the pad panel stays open";
    const MediaInfoPtr added = current()->overlayArray.last();
    EXPECT_EQ(added->mediaType, MediaType::sticker);
    EXPECT_NEAR(added->atTime, 1.0, 0.01);

    const QImage frameAfter = previewFrameAt(*screen, 1.5);
    EXPECT_GT(differingPixels(frameBefore, frameAfter), 100) << "the sticker shows in the preview";

    // Choosing the tool again closes the panel, and every preview stops.
    controller().didSelectTool(tools::sticker);
    EXPECT_EQ(shownPanel(*screen), nullptr);
    EXPECT_EQ(screen->panelPlace()->height(), 0);
    EXPECT_EQ(playersAttached(view->collection()), 0);

    // Each tap is a step of its own, so one undo leaves one of the two stickers.
    click(screen->button("btnUndo"));
    EXPECT_EQ(int(current()->overlayArray.size()), before + 1);
}

TEST_F(MediaPanelsScreen, PhoneScreenOpensOnTheFirstCategoryAndClosesAfterAChoice) {
    // Fifteen categories (the shipped ones, repeated when there are fewer).
    StickerManager catalogue = SharedManager::shared().sticker;
    ASSERT_FALSE(catalogue.categoryArray.isEmpty());
    while (catalogue.categoryArray.size() < 15)
        catalogue.categoryArray.append(catalogue.categoryArray.first());
    // Cut to a single sticker, so that the strip's count tells this category from a fuller one.
    catalogue.categoryArray[14].dictArray = catalogue.categoryArray[14].dictArray.mid(0, 1);
    auto* sticker = new StickerController(catalogue, screen.get());
    // Closing now deletes the dialog, which lets the QPointer below tell that it has closed.
    sticker->setAttribute(Qt::WA_DeleteOnClose);
    sticker->setDelegate(&controller());
    sticker->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sticker));
    QPointer<StickerController> alive(sticker);
    StickerPickerContent* content = sticker->content();
    EXPECT_EQ(content->collectionCategory()->selectedItem(), 0);
    auto* first = static_cast<StickerCateCell*>(content->collectionCategory()->cell(0));
    auto* second = static_cast<StickerCateCell*>(content->collectionCategory()->cell(1));
    EXPECT_EQ(first->label()->text(), QStringLiteral("منوعات"));
    // The selected category is black on the theme colour; the others have white text.
    EXPECT_EQ(first->label()->palette().color(QPalette::Window), Global::themeColor);
    EXPECT_EQ(first->label()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(second->label()->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Every title at the strip's one size, whole: the cells are as wide as the longest needs.
    for (int i = 0; i < content->collectionCategory()->count(); ++i) {
        auto* cell = static_cast<StickerCateCell*>(content->collectionCategory()->cell(i));
        SCOPED_TRACE(cell->text().toStdString());
        EXPECT_EQ(cell->label()->font().pointSizeF(), StickerCateCell::titleFont().pointSizeF());
        EXPECT_EQ(cell->label()->text(), cell->text());
        EXPECT_LE(QFontMetrics(cell->label()->font()).horizontalAdvance(cell->text()),
                  cell->width());
    }
    QTRY_COMPARE(content->collection()->count(),
                 int(catalogue.categoryArray.first().dictArray.size()));
    QTRY_VERIFY_WITH_TIMEOUT(anyPreviewPlaying(content->collection()), 10000);

    clickItem(content->collectionCategory(), 14);
    // The loaded category is waited for before the count: a count of 1 alone would prove nothing
    // if the first category also held one sticker.
    QTRY_COMPARE(content->model().loadedCategory(), 14);
    QTRY_COMPARE(content->collection()->count(), 1);
    EXPECT_EQ(content->cellArray().size(), 1) << "only the new category's cell is remembered";

    const int before = int(current()->overlayArray.size());
    clickItem(content->collection(), 0);
    // The deletion happens in the event loop, hence the wait. From here on the dialog, its content
    // and its cells are gone; only the project may be used.
    QTRY_VERIFY(!alive);
    QTRY_COMPARE(int(current()->overlayArray.size()), before + 1);
}

// The phone's sticker screen covers the editor's whole window: before, it kept its own size and
// was centred with guessed frames, which left a strip of the timeline in sight at its edges.
TEST_F(MediaPanelsScreen, PhoneScreenCoversTheWholeWindow) {
    screen->resize(390, 720);
    // Moved away from the left edge, so that the comparison below checks the position as well as
    // the size: a dialog that opened at the origin would fail it.
    screen->move(480, 0);
    QTRY_COMPARE(screen->size(), QSize(390, 720));
    StickerController* sticker = panels->presentStickerScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sticker));
    EXPECT_EQ(sticker->geometry(), screen->window()->geometry());
    sticker->backAction();
}

TEST_F(MediaPanelsScreen, StickerAnimationAppliesToTheSelectionAndUndoRestoresIt) {
    const auto& templates = SharedManager::shared().stickerAnim.categories.first().templates;
    ASSERT_GE(templates.size(), 2);
    controller().didSelectTool(tools::sticker);
    QTRY_VERIFY(panels->stickerView()->collection()->count() > 0);
    clickItem(panels->stickerView()->collection(), 0);
    QTRY_VERIFY(!current()->overlayArray.isEmpty() &&
                current()->overlayArray.last()->mediaType == MediaType::sticker);
    const MediaInfoPtr layer = current()->overlayArray.last();
    // The animation panel works on the selected layer, so the sticker is selected before the tool
    // is chosen.
    controller().canvasSelectionChanged(layer);
    // The state just before the animation. The undo at the end must bring its overlays back.
    const Dictionary recorded = current()->toDictionary();
    const QImage frameBefore = previewFrameAt(*screen, layer->atTime + 0.15);

    controller().didSelectTool(tools::stickerAnim);
    StickerAnimationView* view = panels->stickerAnimView();
    ASSERT_EQ(shownPanel(*screen), view);
    EXPECT_EQ(playersAttached(panels->stickerView()->collection()), 0)
        << "the sticker panel was cleared";
    EXPECT_EQ(view->collectionItem()->count(), templates.size());
    QTRY_VERIFY_WITH_TIMEOUT(anyPreviewPlaying(view->collectionItem()), 10000);

    clickItem(view->collectionItem(), 0);
    // An animation template carries its effect on its first overlay: the layer takes over that
    // overlay's filter and transition, while keeping its own place and contents.
    const MediaInfoPtr chosen = templates.first()->overlayArray.first();
    EXPECT_EQ(layer->filterInfo->filterName, chosen->filterInfo->filterName);
    EXPECT_EQ(layer->transInfo->toDictionary(), chosen->transInfo->toDictionary());
    EXPECT_EQ(shownPanel(*screen), view) << "the panel stays open";
    const QImage frameAfter = previewFrameAt(*screen, layer->atTime + 0.15);
    // Early in the animation the small sticker has moved only a little.
    EXPECT_GT(differingPixels(frameBefore, frameAfter), 20) << "the animation shows";

    // The slider changes the length without a step.
    const qsizetype steps = current()->projectHistory.size();
    // The slider counts tenths of a second, so 25 gives 2.5.
    view->speedSlider()->setValue(25);
    EXPECT_DOUBLE_EQ(layer->filterInfo->duration, 2.5) << "a sticker's animation filter";
    EXPECT_EQ(current()->projectHistory.size(), steps);

    // As the slider recorded nothing, a single undo goes back past both the slider's change and
    // the chosen animation.
    click(screen->button("btnUndo"));
    EXPECT_EQ(current()->toDictionary().value("overlayArray"), recorded.value("overlayArray"));
}

TEST_F(MediaPanelsScreen, BackgroundReplacedFromThePanelAndAddedFromTheTimeline) {
    const BGManager& catalogue = SharedManager::shared().bg;
    ASSERT_FALSE(catalogue.categoryArray.isEmpty());
    const MediaInfoPtr background = current()->bgArray.first();
    const QString oldFile = background->contents.first()->fileName;
    // Selecting a background before the tool is chosen puts the panel in replace mode, which
    // isAdd() confirms below.
    controller().timelineItemSelected(background, nullptr);
    const QImage frameBefore = previewFrameAt(*screen, 0.5);

    controller().didSelectTool(tools::background);
    BgView* view = panels->bgView();
    ASSERT_EQ(shownPanel(*screen), view);
    EXPECT_FALSE(view->isAdd());
    // The extra cell is the add cell at 0, so category n of the catalogue is at cell n + 1.
    EXPECT_EQ(view->collection()->count(), catalogue.categoryArray.size() + 1);
    auto* addCell = static_cast<BGItemCell*>(view->collection()->cell(0));
    QTRY_VERIFY(!addCell->image().isNull());  // "bg_add.png"

    clickItem(view->collection(), 1);
    // The same strip now lists the items of the chosen category instead of the categories, again
    // with one cell ahead of them.
    EXPECT_FALSE(view->model().isCategory);
    const QList<BGItem>& items = catalogue.categoryArray.first().bgArray;
    EXPECT_EQ(view->collection()->count(), items.size() + 1);
    // A shipped item other than the present one.
    int item = 1;
    while (item <= items.size() && items.at(item - 1).file == oldFile) ++item;
    ASSERT_LE(item, items.size());
    clickItem(view->collection(), item);
    EXPECT_EQ(background->contents.first()->fileName, items.at(item - 1).file);
    EXPECT_EQ(shownPanel(*screen), view) << "replace mode stays open";
    const QImage frameAfter = previewFrameAt(*screen, 0.5);
    EXPECT_GT(differingPixels(frameBefore, frameAfter), 100) << "the new background shows";

    click(screen->button("btnUndo"));
    // Read through the project again instead of through the layer held since before the undo.
    EXPECT_EQ(current()->bgArray.first()->contents.first()->fileName, oldFile);

    // The timeline's add button: add mode appends and closes.
    const int backgrounds = int(current()->bgArray.size());
    // The same view comes back in the other mode. One click on an item is enough here, with no
    // category chosen first, and it closes the panel, unlike in replace mode.
    controller().addBackgroundItem();
    ASSERT_EQ(shownPanel(*screen), view);
    EXPECT_TRUE(view->isAdd());
    clickItem(view->collection(), 1);
    EXPECT_EQ(int(current()->bgArray.size()), backgrounds + 1);
    EXPECT_EQ(shownPanel(*screen), nullptr);
}

TEST_F(MediaPanelsScreen, MusicTrimIsDraggedAndKeptOnReopening) {
    const auto& music = SharedManager::shared().music.categoryArray;
    ASSERT_FALSE(music.isEmpty());
    ASSERT_FALSE(music.first().musicArray.isEmpty());
    const MusicInfoPtr layer = current()->addMusic(music.first().musicArray.first().file);
    // A short, round duration makes the sums easy: 100 points of the strip stand for the layer's 2
    // seconds, so one second is 50 points.
    layer->duration = 2;
    controller().timelineItemSelected(layer, nullptr);

    controller().didSelectTool(tools::musicTrim);
    MusicView* view = panels->musicView();
    ASSERT_EQ(shownPanel(*screen), view);
    EXPECT_EQ(view->musicInfo, layer);
    AudioTrimView* strip = view->audioTrimView();
    ASSERT_TRUE(strip->isVisible());
    const double audio = layer->asset()->duration().seconds();
    // More than 4 seconds makes the strip's content over 200 points wide, so the drag of 60 below,
    // which needs 1.2 + 2 = 3.2 seconds of audio, stays clear of the end.
    ASSERT_GT(audio, 4);
    // The content is as many times 100 points as the layer's duration goes into the audio: 10
    // seconds of audio would be 500 points.
    EXPECT_NEAR(strip->geometry().contentWidth(), 100 * audio / 2, 1e-6);

    const QPointF middle(strip->width() / 2.0, strip->height() / 2.0);
    drag(strip, middle, middle - QPointF(60, 0));
    EXPECT_DOUBLE_EQ(strip->contentOffset(), 60);
    EXPECT_NEAR(layer->trimStart, 1.2, 1e-9) << "60 points of 100 = 2 s";

    // Past the start: the strip rests at 0 and the trim start is 0.
    drag(strip, middle, middle + QPointF(200, 0));
    // A drag goes on from the present offset: 60 - 200 would be -140, which is held at 0.
    EXPECT_DOUBLE_EQ(strip->contentOffset(), 0);
    EXPECT_DOUBLE_EQ(layer->trimStart, 0);
    drag(strip, middle, middle - QPointF(30, 0));

    // Choosing the open tool again closes its panel, and the second call opens it anew. The offset
    // of 30 is 0.6 seconds of trim.
    controller().didSelectTool(tools::musicTrim);
    controller().didSelectTool(tools::musicTrim);
    EXPECT_DOUBLE_EQ(strip->contentOffset(), 30) << "the offset is kept on reopening";
}

// The how-to button opens the tutorial link through the desktop's helper; when the helper fails
// (it starts, but finds no browser) it says so and gives the link.
TEST(MusicViewHowTo, OpensTheLinkOrSaysThatNoBrowserCould) {
    for (const bool browser : {true, false}) {
        SCOPED_TRACE(browser ? "a browser" : "no browser");
        // Made anew for each pass and before the click, with 0 for a helper that succeeds and 1
        // for one that fails.
        FakeDesktopHelper helper(browser ? 0 : 1);
        MusicView view;
        view.resize(500, 80);
        view.show();
        QTest::mouseClick(view.howToButton(), Qt::LeftButton);
        // The helper's record of the link does not come with the click itself, so it is waited
        // for; trimmed() below drops white space around it, such as a line end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !helper.asked().isEmpty(); }, 10000));
        EXPECT_EQ(helper.asked().trimmed(), MusicView::tutorialLink().toEncoded());
        QMessageBox* alert = nullptr;
        // The assignment inside the lambda is intended: it keeps the alert it finds and ends the
        // wait. That no alert comes can only be judged by waiting a while, so the case with a
        // browser gives it 300 ms, while the failing one may take up to 10 seconds. The result is
        // judged by the ASSERT that follows.
        QTest::qWaitFor(
            [&] { return alert = view.findChild<QMessageBox*>(QStringLiteral("howToAlert")); },
            browser ? 300 : 10000);
        ASSERT_EQ(alert != nullptr, !browser);
        if (!alert) continue;
        EXPECT_TRUE(alert->isVisible());
        EXPECT_TRUE(alert->text().contains(MusicView::tutorialLink().toString()));
        alert->close();
    }
}

// Right to left the music trim panel is mirrored: the how-to button at the strip's left end,
// beside the panel's Close, the music's start under the window's right edge, and a drag
// rightwards moves later into the music.
TEST(MusicViewDirections, TheStripAndItsButtonMirrorRightToLeft) {
    struct Case {
        const char* name;
        Qt::LayoutDirection direction;
        int later;  // the way a drag moves later into the music
    };
    for (const Case& c :
         {Case{"left to right", Qt::LeftToRight, -1}, Case{"right to left", Qt::RightToLeft, 1}}) {
        SCOPED_TRACE(c.name);
        MusicView view;
        view.setLayoutDirection(c.direction);
        view.resize(500, 80);
        view.show();
        AudioTrimView* strip = view.audioTrimView();
        strip->setup(20, 10);
        const QRect button = view.howToButton()->geometry();
        // AudioTrimView has a geometry() of its own, which describes the strip's content and hides
        // the widget's; the qualified call gets the rectangle in the panel.
        const QRect trim = strip->QWidget::geometry();
        const QRect window = strip->bgView()->geometry();
        // A function, because the content moves with each drag and has to be measured again; the
        // window stays where it is.
        auto music = [&] { return strip->contentView()->geometry(); };
        if (c.direction == Qt::RightToLeft) {
            EXPECT_EQ(button.left(), 10);
            EXPECT_LT(button.right(), trim.left());
            EXPECT_EQ(music().right(), window.right());
        } else {
            // QRect::right() is left + width - 1, so 11 less than the width is a margin of 10
            // points: in a view 500 wide the button ends at 489. It is the same margin as the
            // left() of 10 in the mirrored case.
            EXPECT_EQ(button.right(), view.width() - 11);
            EXPECT_GT(button.left(), trim.right());
            EXPECT_EQ(music().left(), window.left());
        }
        const QPointF middle(strip->width() / 2.0, strip->height() / 2.0);
        // Left to right this is a drag of -60 and right to left one of +60; the offset is 60 both
        // times, as it measures the way into the music and not a direction on the screen.
        drag(strip, middle, middle + QPointF(60 * c.later, 0));
        EXPECT_DOUBLE_EQ(strip->contentOffset(), 60);
        // How far the music's start has gone out past the window's edge: the right edge when
        // mirrored, otherwise the left one.
        EXPECT_EQ(c.direction == Qt::RightToLeft ? music().right() - window.right()
                                                 : window.left() - music().left(),
                  60)
            << "the music moved with the pointer";
        drag(strip, middle, middle - QPointF(200 * c.later, 0));
        EXPECT_DOUBLE_EQ(strip->contentOffset(), 0) << "back past its start, it rests there";
    }
}

// The slider rule on the trim strip: nothing is recorded while the strip moves, its release (or
// the wheel's pause) is one step, none when the trim stays where it was, and undo then redo
// retrace it exactly.
TEST_F(MediaPanelsScreen, MusicTrimReleaseIsOneUndoStepThatRedoRestoresExactly) {
    const auto& music = SharedManager::shared().music.categoryArray;
    ASSERT_FALSE(music.isEmpty());
    ASSERT_FALSE(music.first().musicArray.isEmpty());
    current()->addMusic(music.first().musicArray.first().file);
    // Recorded with the song in it, so that undoing the trims ends at a project that still has its
    // song.
    controller().commitHistory();
    // Looked up at each use, so that checks after undo and redo read the song of the restored
    // state.
    auto song = [this] { return current()->musicArray.first(); };
    auto steps = [this] { return current()->projectHistory.size(); };
    // A state as a restore gives it back: numbers are stored at 32-bit precision.
    auto restored = [](const Dictionary& state) {
        return Project::initWithDictionary(state)->toDictionary();
    };
    controller().timelineItemSelected(song(), nullptr);
    controller().didSelectTool(tools::musicTrim);
    ASSERT_EQ(shownPanel(*screen), panels->musicView());
    AudioTrimView* strip = panels->musicView()->audioTrimView();
    const QPointF middle(strip->width() / 2.0, strip->height() / 2.0);
    const double length = song()->duration;
    const qsizetype before = steps();
    // Passed through the same rounding as a restored state; otherwise the exact comparison after
    // the undos could fail on the last digits alone.
    const Dictionary untrimmed = restored(current()->toDictionary());

    // The function passed last runs while the button is still down, so it sees the history before
    // the release records its step.
    drag(strip, middle, middle - QPointF(40, 0), 4,
         [&] { EXPECT_EQ(steps(), before) << "no step while dragging"; });
    EXPECT_EQ(steps(), before + 1);
    EXPECT_NEAR(song()->trimStart, 0.4 * length, 1e-9) << "40 points of the 100 of the layer";
    // From 40 points, 10 to the right leads back to 30 and 30 to the left on to 60, hence 0.6 of
    // the length. With the first drag that makes three releases and three steps.
    drag(strip, middle, middle + QPointF(10, 0));
    drag(strip, middle, middle - QPointF(30, 0));
    EXPECT_EQ(steps(), before + 3);
    // Pressed and released at the same point, so the offset stays at 60.
    drag(strip, middle, middle);
    EXPECT_EQ(steps(), before + 3) << "a release where the trim was is no step";
    EXPECT_NEAR(song()->trimStart, 0.6 * length, 1e-9);
    // A turn of the wheel, in two notches, is one step once it pauses.
    for (int notch = 0; notch < 2; ++notch) {
        // An upward turn leads back towards the music's start. The two events of 60 together move
        // the strip from 60 points to 30, which is the 0.3 of the length expected below.
        QWheelEvent turn(middle, strip->mapToGlobal(middle), {}, {0, 60}, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip, &turn);
    }
    EXPECT_EQ(steps(), before + 3) << "no step while the wheel turns";
    // The editor's redraws after the drags can hold the event loop for seconds on a busy machine.
    QTRY_COMPARE_WITH_TIMEOUT(steps(), before + 4, 20000);
    const double start = song()->trimStart;
    EXPECT_NEAR(start, 0.3 * length, 1e-9);
    const Dictionary trimmed = restored(current()->toDictionary());

    QTest::mouseClick(screen->button("btnUndo"), Qt::LeftButton);
    // The tolerance is wider than the 1e-9 used before the undo, because the restored number has
    // been through 32-bit storage.
    EXPECT_NEAR(song()->trimStart, 0.6 * length, 1e-6);
    QTest::mouseClick(screen->button("btnRedo"), Qt::LeftButton);
    EXPECT_EQ(current()->toDictionary(), trimmed) << "redo returns the state before undo";
    // start was read before the number was stored, so it is compared at float precision, whereas
    // the two states above must be equal exactly.
    EXPECT_FLOAT_EQ(song()->trimStart, start);
    EXPECT_EQ(song()->duration, length);
    // After the redo all four steps are in force again: the wheel's turn and the three drags that
    // moved the strip. Four undos therefore lead back to the untrimmed song.
    for (int i = 0; i < 4; ++i) QTest::mouseClick(screen->button("btnUndo"), Qt::LeftButton);
    EXPECT_EQ(current()->toDictionary(), untrimmed);
    EXPECT_EQ(song()->trimStart, 0);
    EXPECT_EQ(song()->duration, length);
    EXPECT_EQ(steps(), before + 4) << "undo keeps the steps for redo";
}

}  // namespace
