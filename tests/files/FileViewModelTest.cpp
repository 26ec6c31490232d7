/*
 * Checks the texts shown for a single file: its title, the attribute rows with size and dates, and
 * the date formats behind them. The format checks pass their locale explicitly, so they do not
 * depend on the machine's settings.
 */
#include <gtest/gtest.h>

#include "FilesFixtures.h"
#include "lumvik/files/DateTexts.h"
#include "lumvik/files/FileViewModel.h"

using namespace lumvik::files;

// A date that is not known leaves its row out, whereas the size row stays and shows zero bytes.
// Code that reads rows by index must therefore know which dates are set.
TEST(FileViewModel, RowsShowSizeAndTheDatesThatExist) {
    const QDateTime created = QDateTime::fromSecsSinceEpoch(1'600'000'000);
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    struct Case {
        const char* what;
        FileAttributes attributes;
        QStringList names;
    };
    const Case cases[] = {
        {"all three", {12'345, created, modified, ItemType::file}, {"Size", "Created", "Modified"}},
        {"no creation date",
         {12'345, std::nullopt, modified, ItemType::file},
         {"Size", "Modified"}},
        {"nothing known", {}, {"Size"}},
    };
    for (const Case& c : cases) {
        const FileViewModel model(
            LoadedItem{
                QUrl::fromLocalFile("/docs/Long report.pdf"), ItemType::file, c.attributes, {}},
            PDFSpecificationProvider::shared());
        EXPECT_EQ(model.title(), "Long report.pdf");
        QStringList names;
        for (const auto& row : model.items()) names << row.attributeName;
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(model.items()[0].attributeValue, byteCountText(c.attributes.size.value_or(0)));
    }
    const FileViewModel full(
        LoadedItem{QUrl::fromLocalFile("/docs/a"), ItemType::file, cases[0].attributes, {}},
        DefaultFileSpecificationProvider::shared());
    // Units are decimal: 12,345 / 1000 is shown with one digit after the point.
    EXPECT_EQ(full.items()[0].attributeValue, "12.3 kB");
    // Index 2 is the modification row only because this case has a creation date as well.
    EXPECT_EQ(full.items()[2].attributeValue, mediumDateTimeText(modified));
    EXPECT_EQ(byteCountText(0), "0 bytes");
}

TEST(DateTexts, MediumStylesFollowTheLocale) {
    // An hour past noon separates 12-hour from 24-hour clocks, and a single-digit second shows
    // that it is padded to 05.
    const QDateTime date(QDate(2026, 12, 14), QTime(17, 30, 5));
    EXPECT_EQ(mediumDateText(date, QLocale(QLocale::English, QLocale::UnitedStates)),
              "Dec 14, 2026");
    EXPECT_EQ(mediumTimeText(date, QLocale(QLocale::English, QLocale::UnitedStates)), "5:30:05 PM");
    EXPECT_EQ(mediumDateText(date, QLocale(QLocale::German, QLocale::Germany)), "14. Dez. 2026");
    EXPECT_EQ(mediumTimeText(date, QLocale(QLocale::German, QLocale::Germany)), "17:30:05");

    // Both, joined as each locale joins them: no weekday left behind, no Latin comma in Arabic.
    struct Case {
        // Besides the order of the parts, the Arabic case also fixes the digits, which are the
        // locale's own and not 0 to 9.
        QLocale locale;
        QString expected;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Dec 14, 2026 5:30:05 PM"},
        {QLocale(QLocale::German, QLocale::Germany), "14. Dez. 2026 17:30:05"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), QString::fromUtf8("١٤ ديسمبر ٢٠٢٦ ٥:٣٠:٠٥ م")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mediumDateTimeText(date, c.locale), c.expected) << c.locale.name().toStdString();
}
