// The tool strip offscreen: item sizes, taps, the icon set; and the toolkit's caret text view
// and image button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include "lumvik/editor/tools/ToolTitles.h"
#include "lumvik/editor/tools/widgets/MyTextView.h"
#include "lumvik/editor/tools/widgets/QTButton.h"
#include "lumvik/editor/tools/widgets/ToolView.h"
#include "lumvik/editor/tools/widgets/ToolViewCell.h"

using namespace lumvik;

namespace {

// Exercises the tool strip, its cells, an image button and a text view as plain widgets, with no
// editor behind them. Taps takes the place of the strip's owner: a click on a cell goes through
// the view to this delegate, and the recorded titles are compared. Tests that depend on laid-out
// positions or clicks show the widget and wait for its exposure first, while the button test just
// reads computed rectangles. The platform has to be chosen before the application object exists,
// because Qt reads it during construction.
struct Taps : ToolViewDelegate {
    void didSelectTool(const QString& title) override { titles << title; }
    QStringList titles;
};

TEST(ToolView, FiveItemsShareAStripSevenScroll) {
    ToolView view;
    view.resize(375, 60);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Five items split the width evenly, 375 / 5 = 75 each, and bEmpty is true for a strip that
    // fits.
    view.setTools({"Text", "Sticker", "Media", "Ratio", "Music"});
    EXPECT_TRUE(view.bEmpty());
    for (ToolViewCell* cell : view.cells()) EXPECT_EQ(cell->width(), 75);
    // An even split would give about 53 pixels each; the items keep 96 instead, 672 in total, so
    // the strip outgrows the 375 pixel view and bEmpty turns false.
    view.setTools({"Add Mask", "StickerAnim", "Replace", "Sound On", "Opacity", "Trim", "Delete"});
    EXPECT_FALSE(view.bEmpty());
    for (ToolViewCell* cell : view.cells()) EXPECT_EQ(cell->width(), 96);
    EXPECT_EQ(view.cells().last()->geometry().right() + 1, 7 * 96);
}

TEST(ToolView, RightToLeftTheStripStartsAtTheRightEnd) {
    // Three tools share the strip, seven scroll; either way the first sits at the right end.
    for (const QStringList& titles : {QStringList{"Text", "Sticker", "Media"},
                                      QStringList{"Add Mask", "StickerAnim", "Replace", "Sound On",
                                                  "Opacity", "Trim", "Delete"}}) {
        ToolView view;
        view.setLayoutDirection(Qt::RightToLeft);
        view.resize(375, 60);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setTools(titles);
        const QList<ToolViewCell*> cells = view.cells();
        // The cells' parent is measured rather than the view, since with seven tools it is wider
        // than what is visible.
        const QWidget* strip = cells.first()->parentWidget();
        EXPECT_EQ(cells.first()->geometry().right(), strip->width() - 1);
        for (int i = 1; i < cells.size(); ++i)
            EXPECT_EQ(cells.at(i)->geometry().right() + 1, cells.at(i - 1)->x());
        // The first tool is in sight without scrolling.
        const QPoint inView = cells.first()->mapTo(&view, QPoint(0, 0));
        // mapTo includes the scroll offset, so this fails if the strip is laid out from the right
        // but left scrolled to its other end.
        EXPECT_GE(inView.x(), 0);
        EXPECT_LE(inView.x() + cells.first()->width(), view.width());
        // The direction changes with the tools already in place, so the view has to lay them out
        // again without another setTools.
        view.setLayoutDirection(Qt::LeftToRight);
        EXPECT_EQ(view.cells().first()->x(), 0);
    }
}

TEST(ToolView, ATapSelectsTheItemAndHandsItsTitleOver) {
    Taps taps;
    ToolView view;
    view.setDelegate(&taps);
    view.resize(375, 60);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setTools({"Volume", "Music Trim", "Delete"});
    QTest::mouseClick(view.cell("Music Trim"), Qt::LeftButton);
    EXPECT_EQ(taps.titles, QStringList{"Music Trim"});
    EXPECT_TRUE(view.cell("Music Trim")->isChecked());
    EXPECT_FALSE(view.cell("Volume")->isChecked());
    // The rule applies to cells that already exist; setTools is not called again.
    view.setEnabledRule([](const QString& title) { return title != "Delete"; });
    EXPECT_FALSE(view.cell("Delete")->isEnabled());
}

TEST(ToolViewCell, EveryTitleHasItsIconAndAnUnknownOneNone) {
    for (const QString& title : tools::allTitles()) {
        SCOPED_TRACE(title.toStdString());
        const QPixmap icon = ToolViewCell::toolIcon(title, 48);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.width(), 48);
    }
    EXPECT_TRUE(ToolViewCell::toolIcon("Nothing", 48).isNull());
    ToolViewCell cell("Nothing");
    EXPECT_EQ(cell.label(), "Nothing") << "a title without a translation shows itself";
}

TEST(QTButton, ImageAboveTheTitle) {
    QTButton button;
    button.resize(60, 80);
    button.titleLabelHeight = 20;
    // The title takes 20 of the 80 pixels at the bottom, which leaves an image of 60.
    EXPECT_EQ(button.imageRect(), QRect(0, 0, 60, 60));
    EXPECT_EQ(button.titleRect(), QRect(0, 60, 60, 20));
    // The padding comes out of the image: 80 - 20 - 4 = 56.
    button.kTextTopPadding = 4;
    EXPECT_EQ(button.imageRect(), QRect(0, 0, 60, 56));
}

TEST(MyTextView, AnEndedTapPutsTheCaretThereWithNothingSelected) {
    MyTextView view;
    view.resize(300, 120);
    view.setPlainText("hello\nworld");
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // textCursor() returns a copy, so the selection reaches the view only through setTextCursor.
    QTextCursor all = view.textCursor();
    all.select(QTextCursor::Document);
    view.setTextCursor(all);
    QTextCursor end(view.document());
    end.movePosition(QTextCursor::End);
    // 40 pixels right of the last caret place is blank space on the last line, where the nearest
    // text position is the end, 11.
    const QPoint afterLast = view.cursorRect(end).center() + QPoint(40, 0);
    view.textViewTapped(afterLast, false);
    EXPECT_TRUE(view.textCursor().hasSelection()) << "a gesture that did not end changes nothing";
    view.textViewTapped(afterLast, true);
    EXPECT_FALSE(view.textCursor().hasSelection());
    EXPECT_EQ(view.textCursor().position(), view.toPlainText().size());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
