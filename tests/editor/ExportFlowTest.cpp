// Export as the editor drives it: the quality sheet, "result.mov", the posted progress and the
// HUD's percentage, the share screen and the failures.

#include <gtest/gtest.h>

#include <QFile>

#include "EditorFakes.h"
#include "EditorTestSupport.h"
#include "lumvik/editor/ExportQuality.h"
#include "lumvik/editor/ProgressBarPercentage.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Drives the editor's controller through an export with fakes around it, so nothing is encoded and
// the test decides when things happen. An export starts with exportVideo or the quality sheet's
// callback and stays running until the test calls the exporter's finish, with true or with false
// and a reason. In between, a tick of the fake scheduler makes the controller read the job's value
// and post it through the shared progress center, and from that post the HUD takes its percentage.
// Ending the export hides the HUD and leads either to the share screen or to an alert.
class ExportFlow : public ModelFixture {};

TEST_F(ExportFlow, EachQualityExportsAtTheLongSideOfItsLabel) {
    const std::pair<const char*, double> expected[] = {
        {"720", 1280}, {"1080", 1920}, {"2048", 2048}};
    // This has to be an ASSERT: the loop indexes expected by the position in exportQualities, so a
    // longer list would read past the array's end.
    ASSERT_EQ(exportQualities.size(), std::size(expected));
    for (size_t i = 0; i < exportQualities.size(); ++i) {
        EXPECT_STREQ(exportQualities[i].label, expected[i].first);
        FakeEditor editor(projectWithBackgrounds({5}), false);
        EditController& controller = editor.open();
        // saveAction hands the navigator a callback, and the test calls it with the long side as
        // picking a row would. That call is what starts the export.
        controller.saveAction();
        ASSERT_TRUE(editor.navigator->qualityChosen);
        editor.navigator->qualityChosen(exportQualities[i].longSide);
        ASSERT_EQ(editor.exporter->started.size(), 1u);
        EXPECT_EQ(editor.exporter->started[0].request.longSide, expected[i].second);
        EXPECT_EQ(editor.exporter->started[0].request.project, controller.project());
        // Zero asks for no thumbnail. The scratch movie made on leaving goes through the same
        // exporter with 500 here.
        EXPECT_EQ(editor.exporter->started[0].request.thumbSide, 0);
    }
}

TEST_F(ExportFlow, ExportReplacesResultShowsProgressAndOpensTheShareScreen) {
    writeFile(document("result.mov"), "old movie");
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    controller.playVideo();
    controller.exportVideo(1280);
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_TRUE(QFile::exists(document("result.mov")))
        << "the old movie stays until the new one replaces it";
    EXPECT_EQ(editor.exporter->started[0].request.outPath, document("result.mov"));
    EXPECT_EQ(editor.hud->messages, QStringList{EditController::exportMessage});
    EXPECT_TRUE(editor.hud->visible);
    EXPECT_TRUE(controller.exporting());

    std::vector<float> posted;
    auto connection = QObject::connect(
        &ProgressBarPercentage::center(), &ProgressBarPercentage::posted,
        [&](const QVariantMap& info) { posted.push_back(info.value("progress").toFloat()); });
    FakeJob& job = *editor.exporter->started[0].job;
    // The HUD cuts the fraction off instead of rounding, so 0.456 shows as 45. Values from 0.99 up
    // are not posted, so of these five the last to arrive is 0.98.
    for (float progress : {0.0f, 0.456f, 0.98f, 0.99f, 1.0f}) {
        job.value = progress;
        editor.scheduler->tick();
    }
    // The lambda refers to the local vector, while the center is reached without the editor and
    // may outlive this test.
    QObject::disconnect(connection);
    EXPECT_EQ(posted, (std::vector<float>{0.0f, 0.456f, 0.98f}));
    EXPECT_EQ(editor.hud->percents, (std::vector<int64_t>{0, 45, 98}));

    editor.exporter->finish(true);
    EXPECT_FALSE(editor.hud->visible);
    EXPECT_TRUE(editor.scheduler->repeating.empty()) << "the progress timer stops";
    EXPECT_FALSE(controller.exporting());
    EXPECT_EQ(editor.navigator->sharedMovies, QStringList{document("result.mov")});
    EXPECT_TRUE(editor.navigator->alerts.isEmpty());

    editor.navigator->shareClosed();
    EXPECT_FALSE(controller.isPlaying()) << "the preview plays only when Play is pressed";
    EXPECT_TRUE(controller.playShown());
}

TEST_F(ExportFlow, AFailedExportShowsTheReasonAndNoShareScreen) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    controller.exportVideo(2048);
    editor.exporter->finish(false, QStringLiteral("the encoder refused the size"));
    EXPECT_FALSE(editor.hud->visible);
    EXPECT_TRUE(editor.navigator->sharedMovies.isEmpty());
    ASSERT_EQ(editor.navigator->alerts.size(), 1);
    EXPECT_TRUE(editor.navigator->alerts.first().contains("the encoder refused the size"));
    EXPECT_FALSE(controller.exporting());
    controller.exportVideo(2048);
    EXPECT_EQ(editor.exporter->started.size(), 2u) << "a new export may start";
}

TEST_F(ExportFlow, OnlyAFloatProgressMovesThePercentage) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    editor.open();
    // The string "0.7" would convert to a float, so the HUD's handler has to look at the stored
    // type and not just convert. If it converted, a 70 would follow the 50.
    ProgressBarPercentage::center().post({{"progress", QVariant::fromValue(0.5f)}});
    ProgressBarPercentage::center().post({{"progress", QStringLiteral("0.7")}});
    ProgressBarPercentage::center().post({{"other", QVariant::fromValue(0.7f)}});
    EXPECT_EQ(editor.hud->percents, std::vector<int64_t>{50});
}

TEST_F(ExportFlow, NoSecondExportOrLeavingWhileOneRuns) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    controller.exportVideo(1280);
    // The second request is dropped and not queued: one export stays started and the controller
    // stays in the editing state.
    controller.exportVideo(1920);
    controller.backAction();
    EXPECT_FALSE(controller.requestClose());
    EXPECT_EQ(editor.exporter->started.size(), 1u);
    EXPECT_EQ(controller.leaving(), EditController::Leaving::editing);
}

}  // namespace
