// The layer list dialog offscreen: its rows, a tap that jumps, the delete button, a reorder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include "lumvik/editor/layers/widgets/LayerCell.h"
#include "lumvik/editor/layers/widgets/LayerController.h"

using namespace lumvik;

namespace {

// Applies what the list asks to the project, as the editor does, and records it.
struct Editor : LayerDelegate {
    explicit Editor(ProjectPtr p) : project(std::move(p)) {}
    void deleteLayer(const BaseInfoPtr& layer) override {
        project->removeLayer(layer);
        calls << "delete";
    }
    void jumpToLayer(const BaseInfoPtr& layer) override {
        jumped = layer;
        calls << "jump";
    }
    void layerMoved(int from, int to) override {
        project->moveLayer(from, to);
        calls << QString("move %1 %2").arg(from).arg(to);
    }
    ProjectPtr project;
    BaseInfoPtr jumped;
    QStringList calls;
};

ProjectPtr threeLayers() {
    ProjectPtr project = Project::init();
    for (const char* name : {"A", "B", "C"}) {
        auto text = TextInfo::initWithDictionary({});
        text->text = name;
        project->textArray.append(text);
    }
    project->rebuildLayerList();
    return project;
}

QStringList rows(QListWidget* table) {
    QStringList out;
    for (int row = 0; row < table->count(); ++row)
        out << table->item(row)->data(LayerCell::textRole).toString();
    return out;
}

TEST(LayerController, TapJumpsTheButtonDeletesAndAMoveReorders) {
    ProjectPtr project = threeLayers();
    Editor editor(project);
    LayerController list(project, &editor);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QListWidget* table = list.tableView();
    EXPECT_EQ(rows(table), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(table->visualItemRect(table->item(0)).height(), 150);

    // A tap on the row's text jumps; the list stays open.
    const QRect first = table->visualItemRect(table->item(1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center() - QPoint(100, 0));
    EXPECT_EQ(editor.calls, QStringList{"jump"});
    EXPECT_EQ(editor.jumped, project->layerList[1]);
    EXPECT_TRUE(list.isVisible());

    // What a drop of row 0 on row 2 does.
    list.rowMoved(0, 2);
    EXPECT_EQ(editor.calls.last(), "move 2 0");
    QStringList order;
    for (const auto& layer : project->layerList)
        order << std::static_pointer_cast<TextInfo>(layer)->text;
    EXPECT_EQ(order, (QStringList{"C", "A", "B"}));

    // The delete button of the first row (B after the reorder).
    list.layerCellDelete(0);  // the rows above were not redrawn by the direct call
    EXPECT_EQ(editor.calls.last(), "delete");
    EXPECT_EQ(rows(table), (QStringList{"A", "C"}));
    const QRect button = LayerCell::deleteButtonRect(table->visualItemRect(table->item(0)));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(rows(table), QStringList{"C"});
    EXPECT_EQ(editor.calls.count("jump"), 1) << "the delete button does not jump";
}

// The height of the white ink in the columns [from, to) of image, or 0.
int inkHeight(const QImage& image, int from, int to) {
    int top = image.height(), bottom = -1;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) > 200) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom < 0 ? 0 : bottom - top + 1;
}

TEST(LayerCell, LatinWordsInARightToLeftListEndWithTheirEllipsis) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        QListWidget list;
        list.setLayoutDirection(direction);
        auto* item = new QListWidgetItem(&list);
        item->setData(LayerCell::isTextRole, true);
        item->setData(LayerCell::textRole, QStringLiteral("summer evenings, slow and warm"));
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.direction = direction;
        option.rect = QRect(0, 0, 420, 150);
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            // As on the list's viewport, whose painter takes the list's direction.
            painter.setLayoutDirection(direction);
            LayerCell().paint(&painter, option, list.model()->index(0, 0));
        }
        // The text's columns, beside the delete button.
        const QRect button = LayerCell::deleteButtonRect(option.rect, direction);
        const QImage text =
            image.copy(direction == Qt::LeftToRight ? QRect(0, 20, button.left() - 4, 110)
                                                    : QRect(button.right() + 4, 20, 420, 110));
        int left = text.width(), right = -1;
        for (int x = 0; x < text.width(); ++x)
            if (inkHeight(text, x, x + 1) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        ASSERT_LT(left, right);
        // An "s" at the left end, low dots at the right end: never "...summer".
        EXPECT_GT(inkHeight(text, left, left + 5), 2 * inkHeight(text, right - 4, right + 1));
    }
}

// Right to left the row mirrors: the thumbnail at the right, the delete button at the left, and
// a name aligned to the right stops short of the button.
TEST(LayerCell, RightToLeftRowsAreMirrored) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        QListWidget list;
        list.setLayoutDirection(direction);
        QImage green(60, 60, QImage::Format_RGB32);
        green.fill(Qt::green);
        auto* photo = new QListWidgetItem(&list);
        photo->setData(LayerCell::isTextRole, false);
        photo->setData(LayerCell::thumbRole, green);
        auto* words = new QListWidgetItem(&list);
        words->setData(LayerCell::isTextRole, true);
        words->setData(LayerCell::textRole,
                       QString::fromUtf8("نص طويل جدا يملأ الصف كله ويتجاوز عرضه بكثير"));
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.direction = direction;
        option.rect = QRect(0, 0, 420, 150);
        auto paint = [&](int row) {
            QImage image(option.rect.size(), QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            painter.setLayoutDirection(direction);
            LayerCell().paint(&painter, option, list.model()->index(row, 0));
            return image;
        };
        const QRect button = LayerCell::deleteButtonRect(option.rect, direction);
        EXPECT_EQ(button.center().x() < 210, direction == Qt::RightToLeft);
        const QImage thumb = paint(0);
        int greenLeft = 420, greenRight = -1;
        for (int x = 0; x < 420; ++x)
            if (thumb.pixelColor(x, 75).green() > 200 && thumb.pixelColor(x, 75).red() < 50) {
                greenLeft = std::min(greenLeft, x);
                greenRight = std::max(greenRight, x);
            }
        ASSERT_LT(greenLeft, greenRight);
        if (direction == Qt::RightToLeft)
            EXPECT_GT(greenLeft, 210) << "the thumbnail at the row's right";
        else
            EXPECT_LT(greenRight, 210) << "the thumbnail at the row's left";
        // No white ink of the name between the button and the row's start beside it.
        const QImage text = paint(1);
        const QRect gap = direction == Qt::LeftToRight ? QRect(button.left() - 6, 0, 6, 150)
                                                       : QRect(button.right() + 1, 0, 6, 150);
        EXPECT_EQ(inkHeight(text.copy(gap), 0, gap.width()), 0) << "the name runs into the button";
        EXPECT_GT(inkHeight(text, 0, 420), 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
