// A text layer whose font cannot be made: this binary has no QGuiApplication, without which Qt
// has no font database, as in a process that only has a core application.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include "FilterProbe.h"
#include "LogCapture.h"
#include "lumvik/model/TextInfo.h"
#include "lumvik/text/TextRasteriser.h"

namespace lumvik::testing {
namespace {

TEST(TextRasteriserNoFontTest, NoFontGivesNoImageAndNoSegmentsButTheScale) {
    ASSERT_EQ(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
    const auto text = TextInfo::initWithDictionary(
        {{"text", "a\nbb\nccc"},
         {"textLineHeight", "0.25"},
         {"segType", "line"},
         {"filterGroup",
          QVariantList{record("TextSimpleFade"), record("BGColorShowRightFilter")}}});
    // What an earlier rasterisation left.
    text->addContent(ContentType::photo, "2024-01-01-01-01-01.000");
    text->bgFilters.append(FilterInfo::initWithName("BGColorShowRightFilter"));

    LogCapture log;
    EXPECT_FALSE(text->renderTexture().has_value());
    EXPECT_TRUE(text->contents.isEmpty());
    EXPECT_TRUE(text->bgFilters.isEmpty());
    EXPECT_EQ(text->transInfo->scale, 3 * 0.25);
    EXPECT_FALSE(text->textureName.isEmpty());
    ASSERT_EQ(log.captured().size(), 1) << log.captured().join('\n').toStdString();
    EXPECT_TRUE(log.captured()[0].startsWith("TextInfo: no font"))
        << log.captured()[0].toStdString();

    EXPECT_EQ(text->textSize(textRenderFontSize), QSizeF(787.5, 0));
}

}  // namespace
}  // namespace lumvik::testing
