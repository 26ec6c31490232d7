/*
 * Checks the small functions behind a cell's look: the text of a duration, an icon centred on a
 * coloured background, and a picture's size fitted into a preview box.
 */
#include <gtest/gtest.h>

#include "lumvik/picker/PickerCellText.h"

using namespace lumvik;

TEST(PickerCellText, DurationTexts) {
    // Seconds are rounded to the nearest whole before they are split, so 59.5 carries over into
    // 1:00. Hours appear from 3600 on, and the minutes then take two digits: 3725 is 1:02:05.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},       {59.4, "0:59"},    {59.5, "1:00"},    {75, "1:15"},
        {3599.4, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {36000, "10:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(timeFormattedWithTimeInterval(seconds), text) << seconds;
}

TEST(PickerCellText, IconOnBackgroundAndPreviewSize) {
    EXPECT_TRUE(iconOnBackground(QImage(), Qt::white, {90, 90}).isNull());
    QImage icon(10, 10, QImage::Format_ARGB32);
    icon.fill(Qt::black);
    const QImage made = iconOnBackground(icon, Qt::red, {90, 90});
    EXPECT_EQ(made.size(), QSize(90, 90));
    // The icon of 10 covers pixels 40 to 49 of 90, so 45 lies on it and 5 on the background.
    EXPECT_EQ(made.pixelColor(45, 45), QColor(Qt::black));  // centred
    EXPECT_EQ(made.pixelColor(5, 5), QColor(Qt::red));
    // A landscape picture on a portrait box: as wide as the box, proportionally lower.
    EXPECT_EQ(previewContentSize({2000, 1000}, {375, 667}), QSizeF(375, 187.5));
    // Here the height is the tighter limit: 1000 * 667 / 2000 = 333.5.
    EXPECT_EQ(previewContentSize({1000, 2000}, {375, 667}), QSizeF(333.5, 667));
    // A picture without width has no proportions to keep, which gives an invalid size.
    EXPECT_FALSE(previewContentSize({0, 1000}, {375, 667}).isValid());
}
