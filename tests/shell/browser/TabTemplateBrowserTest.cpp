// The browser's logic without widgets: the category's own copies of its templates, the template
// index starting again at each category, coming to rest, and Done handing on only indices that
// lie within the category.

#include <gtest/gtest.h>

#include "lumvik/shell/browser/TabTemplateBrowser.h"

using namespace lumvik;

namespace {

Dictionary form(const QString& name) {
    ProjectPtr project = Project::init();
    project->createTime = name;
    return project->toDictionary();
}

TemplateManager catalogue() {
    QVariantList first, second;
    for (int i = 0; i < 3; ++i) first.append(form(QStringLiteral("a%1").arg(i)));
    for (int i = 0; i < 5; ++i) second.append(form(QStringLiteral("b%1").arg(i)));
    const QVariantList categories{
        Dictionary{{"category", "First"}, {"templates", first}},
        Dictionary{{"category", "Second"}, {"templates", second}},
        Dictionary{{"category", "Empty"}, {"templates", QVariantList{}}},
    };
    return TemplateManager::initWithArray(categories);
}

struct RecordingEditor : TabTemplateDelegate {
    void applyTemplate(int category, int item) override { applied.append({category, item}); }
    QList<std::pair<int, int>> applied;
};

class Browser : public ::testing::Test {
  protected:
    void SetUp() override {
        browser.delegate = editor;
        QObject::connect(&browser, &TabTemplateBrowser::dismissRequested, [this] { ++dismissed; });
    }
    TemplateManager templates = catalogue();
    TabTemplateBrowser browser{templates};
    std::shared_ptr<RecordingEditor> editor = std::make_shared<RecordingEditor>();
    int dismissed = 0;
};

TEST_F(Browser, ACategoryGivesFreshCopiesOfItsTemplatesInOrder) {
    ASSERT_EQ(browser.categoryCount(), 3);
    browser.loadCategory(1);
    EXPECT_EQ(browser.categoryIndex(), 1);
    ASSERT_EQ(browser.cloneProjects().size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(browser.cloneProjects()[i]->createTime, QStringLiteral("b%1").arg(i));
    const ProjectPtr before = browser.cloneProjects()[0];
    browser.loadCategory(1);
    EXPECT_NE(browser.cloneProjects()[0], before) << "every load copies again";
    browser.loadCategory(7);
    EXPECT_EQ(browser.categoryIndex(), 1) << "an index outside the catalogue is ignored";
    browser.loadCategory(2);
    EXPECT_TRUE(browser.cloneProjects().isEmpty());
}

TEST_F(Browser, TheTemplateIndexStartsAgainInEachCategory) {
    browser.loadCategory(1);
    browser.updateTemplateIndex(4);
    EXPECT_EQ(browser.templateIndex(), 4);
    browser.updateTemplateIndex(std::nullopt);
    EXPECT_EQ(browser.templateIndex(), 4) << "at rest between items the last index holds";
    // Category 0 has three templates: index 4 would lie past its end.
    browser.loadCategory(0);
    EXPECT_EQ(browser.templateIndex(), 0);
    EXPECT_TRUE(browser.done());
    EXPECT_EQ(editor->applied, (QList<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(dismissed, 1);
}

TEST_F(Browser, DoneHandsOnOnlyATemplateOfTheCategory) {
    browser.loadCategory(1);
    browser.updateTemplateIndex(3);
    EXPECT_TRUE(browser.done());
    EXPECT_EQ(editor->applied, (QList<std::pair<int, int>>{{1, 3}}));

    // An empty category has nothing to apply: Done does nothing and the screen stays.
    editor->applied.clear();
    dismissed = 0;
    browser.loadCategory(2);
    EXPECT_FALSE(browser.canApply());
    EXPECT_FALSE(browser.done());
    EXPECT_TRUE(editor->applied.isEmpty());
    EXPECT_EQ(dismissed, 0);

    // Cancel only closes; Done without an editor left still closes.
    browser.cancel();
    EXPECT_EQ(dismissed, 1);
    browser.loadCategory(0);
    editor.reset();
    EXPECT_TRUE(browser.done());
    EXPECT_EQ(dismissed, 2);
}

}  // namespace
