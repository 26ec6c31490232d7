// The home gallery's logic: categories, loading a category, and the dated copy that opens.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QSignalSpy>

#include "ShellFixture.h"
#include "lumvik/shell/TemplateGallery.h"

namespace lumvik::testing {
namespace {

// Exercises a TemplateGallery built on the shared catalogue, so each test calls loadShared()
// before making one. Choosing a category moves the index at once, while the projects arrive
// through the event loop and are announced by templatesLoaded; the second test skips that wait by
// calling loadTemplates() directly. A dated copy must differ from its template in the date alone
// and share no background with it or with another copy.
class TemplateGalleryTest : public ShellFixture {};

TEST_F(TemplateGalleryTest, ChoosingACategoryLoadsFreshTemplatesAfterTheCurrentEvent) {
    loadShared();
    TemplateGallery gallery(shared->templates);
    ASSERT_EQ(gallery.categoryCount(), 2);
    EXPECT_EQ(gallery.category(0).category, "Wide");
    EXPECT_EQ(gallery.category(1).symbol, "T");
    QSignalSpy loaded(&gallery, &TemplateGallery::templatesLoaded);

    gallery.selectCategory(1);
    EXPECT_EQ(gallery.categoryIndex(), 1);          // at once
    EXPECT_TRUE(gallery.templateList().isEmpty());  // the templates come later
    QCoreApplication::processEvents();
    ASSERT_EQ(loaded.size(), 1);
    ASSERT_EQ(gallery.templateList().size(), 9);
    EXPECT_EQ(gallery.templateList()[0]->createTime, "t0");

    // The same category again gives new objects.
    const ProjectPtr before = gallery.templateList()[0];
    gallery.selectCategory(1);
    QCoreApplication::processEvents();
    // The pointers must differ while the dictionaries agree: a new object with the same content.
    EXPECT_NE(gallery.templateList()[0], before);
    EXPECT_EQ(gallery.templateList()[0]->toDictionary(), before->toDictionary());

    // With two categories the valid indices are 0 and 1, so these are the nearest misses on either
    // side.
    for (int outside : {-1, 2}) {
        gallery.selectCategory(outside);
        EXPECT_EQ(gallery.categoryIndex(), 1);
    }
}

TEST_F(TemplateGalleryTest, DatedCopiesAreIndependentAndDatedInTheCLocale) {
    loadShared();
    // A default-constructed QLocale holds the current default. It is put back before the first
    // assertion, so a failing ASSERT cannot leave Arabic set for later tests.
    const QLocale userLocale;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));  // digits of another script
    TemplateGallery gallery(shared->templates);
    gallery.loadTemplates();
    const ProjectPtr source = gallery.templateList()[1];
    const ProjectPtr first = TemplateGallery::datedCopy(*source, QDate(2026, 3, 7));
    const ProjectPtr second = TemplateGallery::datedCopy(*source, QDate(2026, 3, 7));
    QLocale::setDefault(userLocale);

    EXPECT_EQ(first->createTime, "2026-03-07");
    EXPECT_EQ(first->projectHistory.size(), 1);
    EXPECT_EQ(first->projectHistory[0].value("createTime").toString(), "2026-03-07");
    EXPECT_EQ(source->createTime, "w1");
    ASSERT_NE(first, second);
    ASSERT_FALSE(first->bgArray.isEmpty());
    EXPECT_NE(first->bgArray[0], second->bgArray[0]);
    EXPECT_NE(first->bgArray[0], source->bgArray[0]);
    first->bgArray[0]->duration = 42;
    EXPECT_NE(second->bgArray[0]->duration, 42);
    EXPECT_NE(source->bgArray[0]->duration, 42);
    // The date is the one permitted difference, so it is taken out of both dictionaries before
    // they are compared.
    Dictionary withoutDate = source->toDictionary();
    withoutDate.remove("createTime");
    Dictionary copied = second->toDictionary();
    copied.remove("createTime");
    EXPECT_EQ(copied, withoutDate);
}

}  // namespace
}  // namespace lumvik::testing
