#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include "FakePickerScreen.h"
#include "PhotoFixtures.h"
#include "lumvik/picker/widgets/PickerGridView.h"
#include "lumvik/picker/widgets/VXAlbumPopView.h"
#include "lumvik/picker/widgets/VXAssetPreviewViewController.h"
#include "lumvik/picker/widgets/VXPhotosPickerView.h"

using namespace lumvik;
using namespace platform::photos;

namespace {

// Stands for the editor: it embeds the picker in its panel area and imports each pick.
struct Editor : VXPhotosPickerViewDelegate {
    std::vector<QString> picked;
    void didSelectAsset(const VXPHAsset& asset) override {
        picked.push_back(asset.phAsset->originalFilename());
    }
};

class PickerViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture = photofixtures::sharedFixtureLibrary();
        ASSERT_TRUE(fixture);
        library = std::make_unique<PhotoLibrary>(fixture->roots());
        panel.resize(375, 560);
        auto* layout = new QVBoxLayout(&panel);
        layout->setContentsMargins(0, 0, 0, 0);
        PickerServices services;
        services.library = library.get();
        services.camera = &camera;
        picker = new VXPhotosPickerView(configure, &panel, services);
        picker->setDelegate(&editor);
        picker->startLoading();
        layout->addWidget(picker);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    void TearDown() override { picker->setDelegate(nullptr); }

    bool albumsLoaded() {
        return QTest::qWaitFor([&] { return picker->albumPopView().tableView()->count() > 2; },
                               10000);
    }
    int rowOf(const QString& name) {
        for (int row = 0; row < picker->collectionView().model()->rowCount(); ++row) {
            const auto cell = picker->controller().cell(picker->controller().pathForRow(row));
            if (cell.asset && cell.asset->originalFilename() == name) return row;
        }
        return -1;
    }
    void click(int row) {
        PickerGridView& grid = picker->collectionView();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(row, 0)).center());
    }
    bool thumbnailsShown() {
        return QTest::qWaitFor([&] {
            const auto rows = picker->collectionView().visibleRows();
            return !rows.empty() && std::all_of(rows.begin(), rows.end(), [&](int row) {
                return !picker->controller()
                            .cell(picker->controller().pathForRow(row))
                            .image.isNull();
            });
        });
    }

    VXPhotosPickerConfigure configure = VXPhotosPickerView::editorConfiguration();
    const photofixtures::FixtureLibrary* fixture = nullptr;
    std::unique_ptr<PhotoLibrary> library;
    pickerfakes::FakeCamera camera;
    Editor editor;
    QWidget panel;
    VXPhotosPickerView* picker = nullptr;
};

}  // namespace

TEST_F(PickerViewTest, EmbeddedAsTheEditorDoesItShowsTheRollAndHandsOverPicks) {
    ASSERT_TRUE(albumsLoaded());
    EXPECT_FALSE(picker->isIndicatorSpinning());
    EXPECT_EQ(picker->titleLabel().text(), "Camera Roll");
    // Four columns of 90 points in a picker 375 wide (the scroll bar's width aside).
    EXPECT_EQ(picker->collectionView().model()->rowCount(), 8);
    EXPECT_TRUE(thumbnailsShown());
    EXPECT_EQ(
        picker->collectionView().visualRect(picker->collectionView().model()->index(1, 0)).x(),
        int(picker->controller().thumbnailSize().width() + 5));

    click(rowOf("beach.jpg"));
    click(rowOf("clip.mp4"));
    EXPECT_EQ(editor.picked, (std::vector<QString>{"beach.jpg", "clip.mp4"}));
    ASSERT_EQ(picker->selectedAssets().size(), 1u);  // single selection
    EXPECT_EQ(picker->selectedAssets()[0].phAsset->mediaType, MediaType::video);
}

TEST_F(PickerViewTest, TheTitleOpensThePopupAndARowSwitchesAlbums) {
    ASSERT_TRUE(albumsLoaded());
    QTest::mouseClick(&picker->titleView(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->albumPopView().show(); }, 2000));
    EXPECT_TRUE(picker->albumPopView().isVisible());
    QListWidget* table = picker->albumPopView().tableView();
    int holiday = -1;
    for (int row = 0; row < table->count(); ++row)
        if (table->item(row)->text() == "Holiday") holiday = row;
    ASSERT_GT(holiday, 0);
    EXPECT_TRUE(table->item(0)->data(VXCollectionTableViewCell::checkedRole).toBool());
    QTest::qWait(250);  // the panel settles from its overshoot
    EXPECT_EQ(picker->albumPopView().popupView()->height(), std::min(table->count(), 5) * 75);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(holiday)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->albumPopView().isVisible(); }, 2000));
    EXPECT_FALSE(picker->albumPopView().show());
    EXPECT_EQ(picker->titleLabel().text(), "Holiday");
    EXPECT_EQ(picker->collectionView().model()->rowCount(), 3);
    EXPECT_TRUE(table->item(holiday)->data(VXCollectionTableViewCell::checkedRole).toBool());
    EXPECT_TRUE(thumbnailsShown());
    click(rowOf("turned.jpg"));
    EXPECT_EQ(editor.picked, std::vector<QString>{"turned.jpg"});

    // A click on the dimmed background closes the popup too.
    QTest::mouseClick(&picker->titleView(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->albumPopView().show(); }, 2000));
    QTest::mouseClick(
        picker->albumPopView().bgView(), Qt::LeftButton, {},
        QPoint(picker->albumPopView().width() / 2, picker->albumPopView().height() - 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !picker->albumPopView().show(); }, 2000));
}

TEST_F(PickerViewTest, AScrollAtRestPlaysAVisibleVideoMuted) {
    ASSERT_TRUE(albumsLoaded());
    PickerGridView& grid = picker->collectionView();
    panel.resize(375, 200);  // low enough for the two rows to scroll
    QTest::qWait(50);
    ASSERT_GT(grid.verticalScrollBar()->maximum(), 0);
    grid.verticalScrollBar()->setValue(1);
    grid.verticalScrollBar()->setValue(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.isPreviewPlaying(); }, 5000));
    EXPECT_EQ(grid.previewRow(), rowOf("clip.mp4"));
    EXPECT_TRUE(grid.isPreviewMuted());
    picker->doneButtonTap();  // Done stops the preview
    EXPECT_FALSE(grid.isPreviewPlaying());
    EXPECT_EQ(grid.previewRow(), -1);
}

class FullPickerViewTest : public PickerViewTest {
  protected:
    void SetUp() override {
        configure = VXPhotosPickerConfigure();
        configure.previewAtForceTouch = true;
        PickerViewTest::SetUp();
    }
};

TEST_F(FullPickerViewTest, RightClickShowsThePreviewBesideTheSelectMenu) {
    ASSERT_TRUE(albumsLoaded());
    PickerGridView& grid = picker->collectionView();
    EXPECT_TRUE(picker->controller().cell({0, 0}).isCamera);
    const int row = rowOf("beach.jpg");
    const QPoint at = grid.visualRect(grid.model()->index(row, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &event);
    auto* menu = picker->findChild<QMenu*>();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Select");
    ASSERT_TRUE(picker->assetPreview());
    EXPECT_EQ(picker->assetPreview()->preferredContentSize().width() * 48,
              picker->assetPreview()->preferredContentSize().height() * 64);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !picker->assetPreview()->image().isNull(); }));
    menu->actions()[0]->trigger();
    menu->close();
    EXPECT_EQ(editor.picked, std::vector<QString>{"beach.jpg"});
    EXPECT_EQ(picker->selectedAssets()[0].selectedOrder, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker->assetPreview() == nullptr; }, 2000));

    // The camera cell: the capture screen of the (fake) camera.
    click(0);
    EXPECT_EQ(camera.presented.size(), 1u);
}
