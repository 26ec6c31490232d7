// The interface texts through Qt's translations: English keys as source texts, the English table
// mending the key's spelling (and standing in for languages without a table), the Arabic one
// turning the layout right to left.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>

#include "ShellFixture.h"
#include "lumvik/shell/ProjectController.h"
#include "lumvik/shell/Translations.h"

namespace lumvik::testing {
namespace {

class TranslationsTest : public ShellFixture {
  protected:
    void TearDown() override {
        removeTranslations();
        ShellFixture::TearDown();
    }
    QString confirmationText() {
        ProjectController grid(context());
        QMessageBox* box = grid.confirmDelete(Project::init());
        const QString text = box->text();
        box->close();
        return text;
    }
};

TEST_F(TranslationsTest, KeysTranslateByLanguageAndArabicRunsRightToLeft) {
    loadShared();
    EXPECT_EQ(confirmationText(), "Do you watn to Delete this project?");  // no table: the key

    // English, and the languages without a table of their own, read the English table.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedKingdom),
                                  QLocale(QLocale::Japanese), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        ASSERT_TRUE(installTranslations(locale));
        EXPECT_EQ(confirmationText(), "Do you want to delete this project?");
        EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    }

    // Qt's own dialogs speak the same language: Arabic, or English with an English table.
    const auto qtText = [] { return QCoreApplication::translate("QFileDialog", "File &name:"); };
    EXPECT_EQ(qtText(), "File &name:");
    ASSERT_TRUE(installTranslations(QLocale(QLocale::Arabic, QLocale::Egypt)));
    EXPECT_EQ(confirmationText(), QString::fromUtf8("هل تريد حذف هذا المشروع؟"));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(qtText().contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))))
        << qtText().toStdString();

    ASSERT_TRUE(installTranslations(QLocale(QLocale::Japanese)));
    EXPECT_EQ(qtText(), "File &name:");

    removeTranslations();
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(qtText(), "File &name:");
}

// Names listed inside a translated sentence are parted the way the sentence's language parts them.
TEST_F(TranslationsTest, ListsInsideSentencesArePartedInTheirLanguage) {
    loadShared();
    ASSERT_TRUE(installTranslations(QLocale(QLocale::Arabic, QLocale::Egypt)));
    for (const char* context : {"Composition", "FolderBrowser", "lumvik::PickerController"}) {
        SCOPED_TRACE(context);
        EXPECT_EQ(QCoreApplication::translate(context, ", "), QString::fromUtf8("، "));
    }
}

}  // namespace
}  // namespace lumvik::testing
