// The text panels' logic without a display: the edit panel's sub-tools and labels, the font
// lists with their favourites, the pattern names and the style list.

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "lumvik/panels/text/FontListModel.h"
#include "lumvik/panels/text/TextEditModel.h"
#include "lumvik/panels/text/TextPatterns.h"
#include "lumvik/panels/text/TextStyleList.h"
#include "lumvik/storedform/PropertyList.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// The models are called directly, and the checks read the returned values, the model's own state
// and, for fonts, the favourites file. In the font tests one FontManager is handed to a
// FontListModel, so a star set through the model must show both in the manager and in the stored
// property list. The style tests fill a catalogue with small projects and load a category before
// they show or tap a style, because those calls work on the copies that loading makes. Document
// and resource paths come from the shared fixture.
TEST(TextEditModel, LabelsShowTruncatedSizeAndOneDecimalOpacity) {
    struct Case {
        float value;
        const char* size;
        const char* opacity;
    };
    // The size is the value times 150 with its fraction cut off: 0.25 gives 37.5 and shows 37,
    // 0.0999 gives 14.985 and shows 14. The opacity is rounded instead, so 0.0999 shows 0.1. The
    // float nearest to 0.35 lies just below it and shows 0.3, while 0.25 is an exact tie that has
    // to come out as 0.2.
    for (const Case& c :
         {Case{0.25f, "37", "0.2"}, Case{0.35f, "52", "0.3"}, Case{1.0f, "150", "1.0"},
          Case{0.0f, "0", "0.0"}, Case{0.5f, "75", "0.5"}, Case{0.0999f, "14", "0.1"}}) {
        EXPECT_EQ(TextEditModel::sizeLabel(c.value), c.size) << c.value;
        EXPECT_EQ(TextEditModel::opacityLabel(c.value), c.opacity) << c.value;
    }
}

TEST(TextEditModel, TenSubToolsInStripOrderAndWhatEachDoes) {
    // The titles are also the keys that actionFor looks up, so a title changed in the strip has to
    // change there too.
    EXPECT_EQ(TextEditModel::subToolTitles(),
              QStringList({"Font", "Style", "Color", "AlignmentL", "AlignmentC", "AlignmentR",
                           "Text Gradient", "Stroke", "Shadow", "Pattern"}));
    struct Case {
        const char* title;
        TextSubPanel panel;
        int alignment;
        bool seedStroke, seedShadow;
    };
    // An alignment of -1 means that the tool sets none, and TextSubPanel::none means that no
    // sub-panel is opened. The seed flags ask for sliders to be filled from the text again, which
    // Stroke and Shadow each do for their own. "Neon" is no sub-tool and must give the neutral
    // action.
    for (const Case& c : {Case{"Font", TextSubPanel::font, -1, false, false},
                          Case{"Style", TextSubPanel::style, -1, false, false},
                          Case{"Color", TextSubPanel::color, -1, false, false},
                          Case{"Text Gradient", TextSubPanel::gradient, -1, false, false},
                          Case{"Pattern", TextSubPanel::pattern, -1, false, false},
                          Case{"Stroke", TextSubPanel::stroke, -1, true, false},
                          Case{"Shadow", TextSubPanel::shadow, -1, false, true},
                          Case{"AlignmentL", TextSubPanel::none, 0, false, false},
                          Case{"AlignmentC", TextSubPanel::none, 1, false, false},
                          Case{"AlignmentR", TextSubPanel::none, 2, false, false},
                          Case{"Neon", TextSubPanel::none, -1, false, false}}) {
        const SubToolAction action = TextEditModel::actionFor(c.title);
        EXPECT_EQ(action.panel, c.panel) << c.title;
        EXPECT_EQ(action.alignment, c.alignment) << c.title;
        EXPECT_EQ(action.seedStroke, c.seedStroke) << c.title;
        EXPECT_EQ(action.seedShadow, c.seedShadow) << c.title;
    }
}

TEST(TextEditModel, SliderValuesComeFromTheText) {
    const TextInfoPtr text = TextInfo::initWithDictionary({});
    // The size slider takes its value from textLineHeight. Every field here gets a different
    // number, so two swapped fields, such as the shadow offsets, would be noticed.
    text->textLineHeight = 0.3;
    text->opacity = 0.6f;
    text->textStrokeWidth = 4;
    text->textShadowX = -2.5;
    text->textShadowY = 7;
    const TextSliderValues values = TextSliderValues::of(*text);
    EXPECT_FLOAT_EQ(values.size, 0.3f);
    EXPECT_FLOAT_EQ(values.opacity, 0.6f);
    EXPECT_FLOAT_EQ(values.strokeWidth, 4);
    EXPECT_FLOAT_EQ(values.shadowX, -2.5f);
    EXPECT_FLOAT_EQ(values.shadowY, 7);
}

class FontLists : public ModelFixture {
  protected:
    // Tests keep the returned manager in a local declared before the model, so it outlives the
    // model and its favourites can be read back after a change.
    FontManager fonts() {
        const QVariantList shipped{
            QVariantMap{{"category", "English"}, {"fonts", QVariantList{"a.ttf", "b.ttf"}}},
            QVariantMap{{"category", "Arabic"}, {"fonts", QVariantList{"c.ttf"}}}};
        return FontManager::initWithArray(shipped);
    }
    // Reads the file and not the manager, so a change that stayed in memory would be noticed. No
    // readable file also gives an empty list, so an empty result alone does not prove that
    // something was written.
    QStringList storedFavourites() const {
        const auto value = readPropertyList(document("favorFonts"));
        if (!value) return {};
        return value->toMap().value("fonts").toStringList();
    }
};

TEST_F(FontLists, ListsShowTheirFontsAndSamples) {
    FontManager manager = fonts();
    FontListModel model(manager);
    // A new model already shows the English list, without a call of showList.
    EXPECT_EQ(model.categoryIndex(), 0);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.sampleText(), "Corvane");
    EXPECT_FALSE(model.importShown());
    model.showList(FontListModel::arabic);
    EXPECT_EQ(model.fontName(0), "c.ttf");
    EXPECT_EQ(model.sampleText(), "Corvane - Corvane");
    EXPECT_FALSE(model.isFavorView());
    model.showList(FontListModel::favourites);
    EXPECT_TRUE(model.isFavorView());
    EXPECT_TRUE(model.importShown());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.sampleText(), "Corvane - Corvane");
    // A row past the end gives an empty name; the favourites are empty here, so row 5 does not
    // exist.
    EXPECT_EQ(model.fontName(5), "");
}

TEST_F(FontLists, StarWritesFavouritesOnceAndFavouritesModeShowsDeleteWithoutStars) {
    FontManager manager = fonts();
    FontListModel model(manager);
    EXPECT_TRUE(model.rowLook(1).starOff);
    EXPECT_FALSE(model.rowLook(1).starOn);
    // The result tells the caller whether to fill the list again. Starring keeps the row in the
    // English list, so it is false; in the favourites list the row disappears, so the same call
    // returns true.
    EXPECT_FALSE(model.favoriteToggled(1, true)) << "the English list is not redrawn";
    EXPECT_EQ(storedFavourites(), QStringList{"b.ttf"});
    EXPECT_TRUE(model.rowLook(1).starOn);
    EXPECT_FALSE(model.rowLook(1).deleteShown);
    model.favoriteToggled(1, true);
    EXPECT_EQ(manager.favorCategory->fontArray, QStringList{"b.ttf"}) << "not added twice";

    model.showList(FontListModel::favourites);
    ASSERT_EQ(model.rowCount(), 1);
    const FontRowLook look = model.rowLook(0);
    EXPECT_TRUE(look.deleteShown);
    EXPECT_FALSE(look.starOn);
    EXPECT_FALSE(look.starOff);
    // The flag is not followed in this list: true would add a font elsewhere, but here it removes
    // the row.
    EXPECT_TRUE(model.favoriteToggled(0, true)) << "either button deletes in favourites mode";
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(storedFavourites().isEmpty());
    EXPECT_TRUE(model.importShown()) << "the import button stays";
}

TEST_F(FontLists, UnstarringRemovesEveryOccurrenceAndRowsOutOfRangeDoNothing) {
    FontManager manager = fonts();
    // The duplicate is put in directly, because starring a font that is already a favourite adds
    // nothing.
    manager.favorCategory->fontArray = {"a.ttf", "b.ttf", "a.ttf"};
    FontListModel model(manager);
    // Row 0 of the English list is a.ttf, so both of its entries go and b.ttf alone is left.
    model.favoriteToggled(0, false);
    EXPECT_EQ(storedFavourites(), QStringList{"b.ttf"});
    EXPECT_FALSE(model.favoriteToggled(9, true));
    EXPECT_EQ(manager.favorCategory->fontArray, QStringList{"b.ttf"});
}

TEST_F(FontLists, AnImportedFontKeepsItsExtensionAndIsAddedOnce) {
    // The given stamp replaces the file's own name. The extension is kept in lower case, so .OTF
    // becomes .otf, and a file without one is taken as .ttf.
    EXPECT_EQ(FontListModel::importedFontName("/tmp/My Font.OTF", "stamp"), "stamp.otf");
    EXPECT_EQ(FontListModel::importedFontName("/tmp/a.ttf", "stamp"), "stamp.ttf");
    EXPECT_EQ(FontListModel::importedFontName("/tmp/noext", "stamp"), "stamp.ttf");
    FontManager manager = fonts();
    // Adding needs no list model, and it writes the file itself. The second call returns false
    // because the name is already there.
    EXPECT_TRUE(FontListModel::addFavorite(manager, "stamp.otf"));
    EXPECT_FALSE(FontListModel::addFavorite(manager, "stamp.otf"));
    EXPECT_EQ(storedFavourites(), QStringList{"stamp.otf"});
}

TEST_F(FontLists, MissingShippedListShowsNoRows) {
    FontManager manager = FontManager::initWithArray(QVariantList{});
    FontListModel model(manager);
    EXPECT_EQ(model.rowCount(), 0);
    model.showList(FontListModel::arabic);
    EXPECT_EQ(model.rowCount(), 0);
    // With no rows even row 0 is out of range, so the toggle must be ignored.
    EXPECT_FALSE(model.favoriteToggled(0, true));
}

class Patterns : public ModelFixture {};

TEST_F(Patterns, EightNamesFoundWithOrWithoutExtension) {
    const QStringList& names = TextPatterns::names();
    ASSERT_EQ(names.size(), 8);
    EXPECT_EQ(names[0], "pattern0.png") << "item 1 keeps its extension";
    EXPECT_EQ(names[2], "pattern2");
    EXPECT_EQ(names[7], "pattern2") << "items 3 and 8 are the same pattern";
    // The two files cover both ways of naming: pattern0.png is found as it stands, pattern2 only
    // once .png is added. No image is written for pattern1, so its lookup has to come back empty.
    writeImage(resource("pattern0.png"), 4, 4);
    writeImage(resource("pattern2.png"), 4, 4);
    EXPECT_EQ(TextPatterns::imagePath("pattern0.png"), resource("pattern0.png"));
    EXPECT_EQ(TextPatterns::imagePath("pattern2"), resource("pattern2.png"));
    EXPECT_FALSE(TextPatterns::imagePath("pattern1"));
    EXPECT_FALSE(TextPatterns::imagePath("../documents/pattern1"));
    EXPECT_FALSE(TextPatterns::imagePath(""));
}

// Records what the style panel reports.
struct StyleDelegate : TextStlDelegate {
    void applyTextAnimation(const TextInfoPtr& style) override { applied.push_back(style); }
    void addStyledText(const TextInfoPtr& style) override { added.push_back(style); }
    // The pointers themselves are kept, so a test can tell the list's own text from an equal copy.
    std::vector<TextInfoPtr> applied, added;
};

// Makes a project with one text, whose first filter record holds the duration that tap later
// returns. With withText false the project has no text at all, and the words and the duration are
// ignored.
ProjectPtr styleProject(const QString& words, double duration, bool withText = true) {
    ProjectPtr project = Project::init();
    if (!withText) return project;
    TextInfoPtr text = TextInfo::initWithDictionary({});
    text->text = words;
    FilterInfoPtr record = FilterInfo::initWithName("TextSimpleFade");
    record->duration = duration;
    text->filterGroup.baseArray = {record};
    project->textArray.append(text);
    return project;
}

TEST(TextStyles, CategoriesAndFreshCopiesOfTheirStyles) {
    TextAnimManager catalogue;
    catalogue.categories.append(
        TextAnim{{styleProject("one", 1.5), styleProject("two", 0)}, "Basic"});
    catalogue.categories.append(TextAnim{{styleProject("three", 2)}, "Neon"});
    TextStyleList list(catalogue);
    EXPECT_EQ(list.categoryCount(), 2);
    EXPECT_EQ(list.categoryTitle(1), "Neon");
    EXPECT_EQ(list.categoryTitle(2), "");
    list.loadStyles(0);
    ASSERT_EQ(list.styleCount(), 2);
    // The copies let a loaded style be edited without changing the catalogue, which is what the
    // tap test does when it clears a record.
    EXPECT_NE(list.styleList()[0], catalogue.categories[0].templates[0]) << "a copy";
    EXPECT_EQ(list.styleList()[0]->textArray.first()->text, "one");
    const ProjectPtr first = list.styleList()[0];
    list.loadStyles(0);
    EXPECT_NE(list.styleList()[0], first) << "reloading copies again";
    // An index past the last category empties the list, so the two styles loaded before do not
    // stay behind.
    list.loadStyles(7);
    EXPECT_EQ(list.styleCount(), 0);
}

TEST(TextStyles, TapReportsTheFirstTextAndGivesTheSliderItsDuration) {
    TextAnimManager catalogue;
    catalogue.categories.append(TextAnim{
        {styleProject("one", 1.5), styleProject("two", 2), styleProject("", 0, false)}, "A"});
    TextStyleList list(catalogue);
    list.loadStyles(0);
    // A text read from its stored form always has a record; one made in code may have none.
    list.styleList()[1]->textArray.first()->filterGroup.baseArray.clear();
    StyleDelegate delegate;
    // Reporting a style and returning its duration are separate: style 0 does both, style 1 is
    // reported but has no duration to give, and style 2 has no text and does neither.
    EXPECT_EQ(list.tap(0, &delegate), 1.5);
    ASSERT_EQ(delegate.applied.size(), 1u);
    EXPECT_EQ(delegate.applied[0], list.styleList()[0]->textArray.first());
    EXPECT_EQ(list.tap(1, &delegate), std::nullopt) << "no record: the slider stays";
    EXPECT_EQ(delegate.applied.size(), 2u);
    EXPECT_EQ(list.tap(2, &delegate), std::nullopt);
    EXPECT_EQ(delegate.applied.size(), 2u) << "a style without a text does nothing";
    // The same tap now goes to addStyledText; until here addType was false and taps went to
    // applyTextAnimation.
    list.addType = true;
    list.tap(0, &delegate);
    EXPECT_EQ(delegate.added.size(), 1u);
}

TEST(TextStyles, PreviewsShowTheInputTextOnlyOutsideAddMode) {
    TextAnimManager catalogue;
    catalogue.categories.append(TextAnim{{styleProject("one", 1)}, "A"});
    TextStyleList list(catalogue);
    list.loadStyles(0);
    // No input text is set yet, so the style shows its own words although add mode is off.
    EXPECT_EQ(list.styleForDisplay(0)->textArray.first()->text, "one");
    list.inputText = TextInfo::initWithDictionary({});
    list.inputText->text = "mine";
    list.inputText->textFont = "m.ttf";
    list.addType = true;
    EXPECT_EQ(list.styleForDisplay(0)->textArray.first()->text, "one");
    list.addType = false;
    const ProjectPtr shown = list.styleForDisplay(0);
    EXPECT_EQ(shown->textArray.first()->text, "mine");
    EXPECT_EQ(shown->textArray.first()->textFont, "m.ttf");
    // The input's words and font must not reach the catalogue, or later loads would copy them.
    EXPECT_EQ(catalogue.categories[0].templates[0]->textArray.first()->text, "one");
    EXPECT_EQ(list.styleForDisplay(1), nullptr);
}

TEST(TextStyles, PreviewCellsAreListedOnceAndAllStopped) {
    int a = 0, b = 0;
    PreviewCellList<int> cells;
    // Cells are told apart by address: a and b hold the same value, yet both are listed. A
    // repeated cell and a null one are refused with false.
    EXPECT_TRUE(cells.remember(&a));
    EXPECT_FALSE(cells.remember(&a));
    EXPECT_TRUE(cells.remember(&b));
    EXPECT_FALSE(cells.remember(nullptr));
    std::vector<int*> stopped;
    // Cells are stopped in the order they were remembered, and the list is empty afterwards.
    cells.stopAll([&](int* cell) { stopped.push_back(cell); });
    EXPECT_EQ(stopped, (std::vector<int*>{&a, &b}));
    EXPECT_TRUE(cells.cells().isEmpty());
}

}  // namespace
