// The two layouts: which one a setting chooses, and the cell sizes of the gallery and the grid.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "lumvik/shell/DeviceIdiom.h"

namespace lumvik::testing {
namespace {

// Checks the layout choice against a settings file of its own and the cell sizes against
// worked-out numbers, without showing a window.
TEST(LayoutTest, TheSettingChoosesThePhoneLayoutOtherwiseThePad) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    // Nothing is stored yet, so this covers the missing setting; the empty string is a case of its
    // own below.
    EXPECT_EQ(deviceIdiom(settings), DeviceIdiom::pad);
    const struct {
        const char* value;
        DeviceIdiom expected;
    } cases[] = {{"phone", DeviceIdiom::phone},
                 {" Phone ", DeviceIdiom::phone},
                 {"pad", DeviceIdiom::pad},
                 {"watch", DeviceIdiom::pad},
                 {"", DeviceIdiom::pad}};
    for (const auto& c : cases) {
        // Each value overwrites the one before. Case and surrounding spaces do not matter, and an
        // unknown word gives the pad.
        settings.setValue("layout", c.value);
        EXPECT_EQ(deviceIdiom(settings), c.expected) << c.value;
    }
}

TEST(LayoutTest, CellSizes) {
    // Heights follow from widths: a phone cell 180 wide is 180 / 1.77 high in the first category
    // and 180 / 0.6 = 300 in another.
    const struct {
        const char* name;
        QSizeF actual, expected;
    } cases[] = {
        {"phone gallery, first category",
         templateCellSize({390, 600}, DeviceIdiom::phone, 0),
         {180, 180 / 1.77}},
        {"phone gallery, other category",
         templateCellSize({390, 600}, DeviceIdiom::phone, 3),
         {180, 300}},
        {"pad gallery, first category",
         templateCellSize({820, 600}, DeviceIdiom::pad, 0),
         {192.5, 192.5 / 1.77}},
        {"pad gallery, other category",
         templateCellSize({820, 600}, DeviceIdiom::pad, 1),
         {192.5, 192.5 / 0.6}},
        {"chip strip 50 high", chipSize({400, 50}), {35, 50}},
        {"phone projects", projectCellSize({390, 700}, DeviceIdiom::phone), {185, 340}},
        {"pad projects", projectCellSize({820, 700}, DeviceIdiom::pad), {196.5, 327.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.actual.width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(c.actual.height(), c.expected.height(), 1e-9);
    }
    // A plain number, so this check does not repeat the division used in the table.
    EXPECT_NEAR(templateCellSize({390, 600}, DeviceIdiom::phone, 0).height(), 101.69, 0.01);
}

}  // namespace
}  // namespace lumvik::testing
