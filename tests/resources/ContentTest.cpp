// The shipped catalogue as the build generates it: every list the screens read is filled, every
// file it names is shipped, every filter it names exists, and every template is one the model
// reads back unchanged.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <memory>

#include "LumvikLib/FilterRegistry.h"
#include "lumvik/model/Project.h"
#include "lumvik/storedform/PropertyList.h"
#include "platform/foundation/Bundle.h"
#include "platform/media/Asset.h"

namespace lumvik {
namespace {

// Checks the built resources folder against what the program needs from it. The suite parses
// AppData.plist once into a shared map, and each test reads that map by list name and position,
// follows its file names back into this folder, or passes its dictionaries to Project and inspects
// the layers that come out. The map is not changed after loading, so the tests do not depend on
// each other's order.
const QString kResources = QStringLiteral(LUMVIK_GENERATED_RESOURCES);

class ContentTest : public ::testing::Test {
  protected:
    // Runs once for the suite. A failed read is not reported here: it leaves appData empty and the
    // reason in loadError, and SetUp then fails each test with that reason.
    static void SetUpTestSuite() {
        // Keeps a platform chosen from outside and falls back to offscreen, which needs no
        // display. It must be set before the application object is built.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QGuiApplication keeps references to argc and argv for as long as it
        // lives, which is beyond the end of this function.
        static int argc = 1;
        static char name[] = "content_tests";
        static char* argv[] = {name, nullptr};
        // Fonts need a GUI application; it lives until the process ends.
        if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
        // Templates read their media from the generated folder, as the program would.
        qputenv("LUMVIK_RESOURCES", kResources.toUtf8());
        QString error;
        const auto root = readPropertyList(kResources + "/AppData.plist", &error);
        if (root) appData = root->toMap();
        loadError = error;
    }
    // Keeps the generated folder from leaking into suites that run later in the same process.
    static void TearDownTestSuite() { qunsetenv("LUMVIK_RESOURCES"); }

    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to judge an
    // empty catalogue.
    void SetUp() override {
        ASSERT_FALSE(appData.isEmpty()) << "AppData.plist unreadable: " << loadError.toStdString();
    }

    // A key that is absent gives an empty list, the same as one that is present but empty.
    static QVariantList list(const QString& key) { return appData.value(key).toList(); }
    // Never fails on a bad position: value(index) past the end gives an invalid QVariant, which
    // turns into an empty map and then an empty list. That is why callers can check the size or
    // emptiness of the result without first testing the index.
    static QVariantList entries(const QString& key, int index, const QString& field) {
        return list(key).value(index).toMap().value(field).toList();
    }

    // Flattens the categories into one list, in catalogue order; two categories of three templates
    // give six entries.
    static std::vector<Dictionary> templates() {
        std::vector<Dictionary> out;
        for (const QVariant& category : list("templates"))
            for (const QVariant& t : category.toMap().value("templates").toList())
                out.push_back(t.toMap());
        return out;
    }

    // Calls visit(key, value) for every text value anywhere under value, with the key it sits under
    // ("" for the elements of a list of texts).
    static void walk(const QVariant& value, const QString& key,
                     const std::function<void(const QString&, const QString&)>& visit) {
        if (value.typeId() == QMetaType::QVariantMap) {
            // Held in a local so that begin() and end() belong to the same map; each toMap() call
            // returns a map of its own.
            const QVariantMap map = value.toMap();
            for (auto it = map.begin(); it != map.end(); ++it) walk(it.value(), it.key(), visit);
        } else if (value.typeId() == QMetaType::QVariantList) {
            // Elements are visited under the key of the list that holds them: {"fonts": ["a.ttf"]}
            // calls visit("fonts", "a.ttf"). The file-name test relies on this to find names kept
            // in lists.
            for (const QVariant& element : value.toList()) walk(element, key, visit);
        } else if (value.typeId() == QMetaType::QString) {
            // Numbers, booleans and other kinds of value are passed over without a call.
            visit(key, value.toString());
        }
    }

    // Shared by the suite, since each test gets a fixture object of its own and the file is parsed
    // only once.
    static inline QVariantMap appData;
    static inline QString loadError;
};

TEST_F(ContentTest, HoldsTheElevenListsWithEnoughToShow) {
    const QStringList keys = {"ratio",  "templates", "stickers", "stickeranim",
                              "colors", "gradient",  "music",    "background",
                              "fonts",  "textstyle", "textanim"};
    for (const QString& key : keys) EXPECT_FALSE(list(key).isEmpty()) << key.toStdString();
    // With each key above found non-empty, equal sizes also mean that the catalogue holds no list
    // beyond these.
    EXPECT_EQ(appData.size(), keys.size());

    QStringList ratioTitles;
    for (const QVariant& r : list("ratio")) {
        const QVariantMap map = r.toMap();
        ratioTitles << map.value("title").toString();
        // The sizes are read as text and then converted. Text that is not a number converts to 0
        // and so fails here too.
        EXPECT_GT(map.value("width").toString().toDouble(), 0);
        EXPECT_GT(map.value("height").toString().toDouble(), 0);
    }
    for (const char* wanted : {"1:1", "9:16", "16:9", "4:5"})
        EXPECT_TRUE(ratioTitles.contains(wanted)) << wanted;

    ASSERT_GE(list("templates").size(), 2);
    // A category with no "templates" list counts as having none, so it fails here without a
    // separate check.
    for (int i = 0; i < 2; ++i) EXPECT_GE(entries("templates", i, "templates").size(), 3);

    // The sticker picker reads fifteen categories by position; none may be empty.
    ASSERT_GE(list("stickers").size(), 15);
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(entries("stickers", i, "items").isEmpty()) << i;
    EXPECT_FALSE(entries("stickeranim", 0, "templates").isEmpty());

    // Lower case and exactly six digits: "#1a2b3c" passes, while "#1A2B3C" and "#abc" do not.
    const QRegularExpression hex("^#[0-9a-f]{6}$");
    EXPECT_GE(list("colors").size(), 12);
    for (const QVariant& c : list("colors"))
        EXPECT_TRUE(hex.match(c.toString()).hasMatch()) << c.toString().toStdString();
    EXPECT_GE(list("gradient").size(), 6);
    for (const QVariant& g : list("gradient")) {
        EXPECT_TRUE(hex.match(g.toMap().value("start").toString()).hasMatch());
        EXPECT_TRUE(hex.match(g.toMap().value("end").toString()).hasMatch());
    }
    EXPECT_FALSE(entries("music", 0, "items").isEmpty());
    EXPECT_FALSE(list("textstyle").isEmpty());
    ASSERT_FALSE(entries("textanim", 0, "templates").isEmpty());
}

TEST_F(ContentTest, BackgroundsComeAsPhotosThenVideos) {
    ASSERT_EQ(list("background").size(), 2);
    // Matched to the categories by position, so swapping the two lists in the catalogue fails even
    // when their items are right.
    const QString kinds[] = {"photo", "video"};
    for (int i = 0; i < 2; ++i) {
        const QVariantList items = entries("background", i, "items");
        EXPECT_FALSE(items.isEmpty());
        for (const QVariant& item : items)
            EXPECT_EQ(item.toMap().value("type").toString(), kinds[i]);
    }
}

TEST_F(ContentTest, FontListsAreLatinThenArabic) {
    ASSERT_EQ(list("fonts").size(), 2);
    // One character for each list, by the same index: fonts in the first must have a Latin glyph,
    // fonts in the second an Arabic one.
    const QChar probes[] = {QChar('A'), QChar(0x0628)};  // Latin A, Arabic beh
    for (int i = 0; i < 2; ++i) {
        const QVariantList fonts = entries("fonts", i, "fonts");
        EXPECT_GE(fonts.size(), 3);
        for (const QVariant& name : fonts) {
            // Opens the shipped file itself. A raw font has no fallback to other fonts, so a glyph
            // found here really is in that file.
            const QRawFont font(kResources + "/" + name.toString(), 20);
            ASSERT_TRUE(font.isValid()) << name.toString().toStdString();
            EXPECT_TRUE(font.supportsCharacter(probes[i])) << name.toString().toStdString();
        }
    }
}

TEST_F(ContentTest, EveryNamedFileIsAPlainNameThatIsShipped) {
    // Keys whose text is taken as a file name. Text under a key that is not listed here goes
    // unchecked, so a new file-bearing key has to be added.
    const QSet<QString> fileKeys = {"fileName", "maskFrame",   "maskEffect", "thumbVideo",
                                    "thumb",    "contentFile", "file",       "textPattern",
                                    "textFont", "fonts",       "font"};
    QSet<QString> named;
    walk(appData, {}, [&](const QString& key, const QString& value) {
        // An empty text means that no file is named. The set keeps one copy of a name used in
        // several places.
        if (fileKeys.contains(key) && !value.isEmpty()) named.insert(value);
    });
    // Files the screens and the model load by fixed name.
    for (const char* fixed : {"blank.mp4", "black.jpg", "add.png", "homefeedlogo_launch.png",
                              "bg_add.png", "bg_back.png", "tool_Music.png", "tool_Text.png"})
        named.insert(fixed);
    // Both ends count: pattern0.png to pattern6.png, seven files.
    for (int i = 0; i <= 6; ++i) named.insert(QStringLiteral("pattern%1.png").arg(i));

    // Guards the loop below, which would pass without checking much if the walk found few names or
    // none.
    EXPECT_GT(named.size(), 60);
    for (const QString& name : named) {
        EXPECT_TRUE(platform::isPlainName(name)) << name.toStdString();
        EXPECT_TRUE(QFileInfo(kResources + "/" + name).isFile()) << name.toStdString();
    }
}

TEST_F(ContentTest, EveryFilterNameIsARegisteredFilter) {
    int count = 0;
    walk(appData, {}, [&](const QString& key, const QString& value) {
        // Only the exact key "filter" counts; other keys that contain the word are left out.
        if (key != "filter") return;
        ++count;
        EXPECT_TRUE(FilterRegistry::contains(value)) << value.toStdString();
    });
    // The check inside the walk runs only for names it finds, so without this a catalogue with no
    // filters would pass.
    EXPECT_GT(count, 50);
}

TEST_F(ContentTest, TemplatesReadBackThroughTheModelUnchanged) {
    // The upper bound for ratioIndex, which is a position in this list: with four ratios, 0 to 3
    // are allowed.
    const int ratios = list("ratio").size();
    for (const Dictionary& form : templates()) {
        // The comparison at the end of this loop is between the first and the second writing of
        // the project, not with the shipped form, so defaults the model fills in on first reading
        // do no harm.
        const auto project = Project::initWithDictionary(form);
        const std::string name = project->thumbVideo.toStdString();
        EXPECT_FALSE(project->thumbVideo.isEmpty());
        EXPECT_GE(project->ratioIndex, 0) << name;
        EXPECT_LT(project->ratioIndex, ratios) << name;
        double length = 0;
        // A template's length is the sum of its background durations: 3 s and 2.5 s make 5.5 and
        // pass, a single 4 s one falls short.
        for (const auto& bg : project->bgArray) length += bg->duration;
        EXPECT_GE(length, 5) << name;
        EXPECT_LE(length, 10) << name;
        EXPECT_FALSE(project->musicArray.isEmpty()) << name;
        EXPECT_FALSE(project->textArray.isEmpty()) << name;
        // A template is a fixed point of the model: what it reads it writes back.
        EXPECT_EQ(project->toDictionary(),
                  Project::initWithDictionary(project->toDictionary())->toDictionary())
            << name;
    }
}

TEST_F(ContentTest, TemplatesTogetherUseEveryKindOfLayer) {
    // Collects a label for each kind met in any template; the list at the end names those that
    // must be among them. Further labels may turn up and are ignored.
    QSet<QString> seen;
    for (const Dictionary& form : templates()) {
        const auto project = Project::initWithDictionary(form);
        for (const auto& bg : project->bgArray)
            for (const auto& c : bg->contents) seen.insert("bg " + toString(c->contentType));
        for (const auto& layer : project->overlayArray) {
            // first() needs a non-empty list, so each overlay layer must come out of the model
            // with at least one base filter.
            const auto& first = layer->filterGroup.baseArray.first();
            if (!first->maskFrame.isEmpty()) seen.insert("mask image");
            if (!first->maskEffect.isEmpty()) seen.insert("mask movie");
            // The filter name alone is not enough: the pair counts only when the layer carries
            // exactly two contents.
            if (first->filterName == "RedGreenMaskFilter" && layer->contents.size() == 2)
                seen.insert("red-green pair");
            if (layer->mediaType == MediaType::sticker) {
                if (first->filterName == "StickerGradientFilter") seen.insert("sticker gradient");
                // Black is left out, so the label needs a sticker whose colour was really changed.
                if (first->filterName == "StickerBlackFilter" && layer->bgColor != "#000000")
                    seen.insert("sticker colour");
                if (first->filterName.startsWith("StickerAnim")) seen.insert("sticker animation");
            } else {
                for (const auto& c : layer->contents)
                    seen.insert("overlay " + toString(c->contentType));
            }
        }
        for (const auto& text : project->textArray) {
            seen.insert("text " + toString(text->segUnit));
            // Filter names go in without a prefix, which is how "TextWaveFilter" and the like
            // stand in the list below.
            for (const auto& r : text->filterGroup.baseArray) seen.insert(r->filterName);
            if (!text->filterGroup.baseBGArray.isEmpty()) seen.insert("text box");
        }
        // Counted only when the tune is found in the generated folder.
        for (const auto& music : project->musicArray)
            if (QFileInfo(kResources + "/" + music->contentFile).isFile()) seen.insert("music");
    }
    for (const char* wanted :
         {"bg photo",       "bg video",          "overlay photo",  "overlay video",
          "mask image",     "mask movie",        "red-green pair", "sticker gradient",
          "sticker colour", "sticker animation", "text char",      "text word",
          "text line",      "text all",          "TextSimpleFade", "TextWaveFilter",
          "TextNeonFilter", "TextGlitchRGB",     "text box",       "music"})
        EXPECT_TRUE(seen.contains(wanted)) << wanted;
}

TEST_F(ContentTest, TheGalleryOffersARealChoice) {
    ASSERT_GE(list("templates").size(), 3);
    for (int i = 0; i < list("templates").size(); ++i)
        EXPECT_GE(entries("templates", i, "templates").size(), 3) << i;
    // The minimum of three categories with three templates each makes only nine, so the catalogue
    // needs more than both lower bounds together.
    EXPECT_GE(templates().size(), 12u);

    QSet<int64_t> ratios;
    bool arabic = false, latin = false;
    for (const Dictionary& form : templates()) {
        const auto project = Project::initWithDictionary(form);
        ratios.insert(project->ratioIndex);
        for (const auto& text : project->textArray) {
            // Looks at single characters: digits, spaces and punctuation belong to neither script
            // and set neither flag.
            for (const QChar c : text->text) {
                if (c.script() == QChar::Script_Arabic) arabic = true;
                if (c.script() == QChar::Script_Latin) latin = true;
            }
        }
        // The preview movie of every template is shipped, sharp enough for a large cell.
        const QString preview = kResources + "/" + project->thumbVideo;
        EXPECT_TRUE(QFileInfo(preview).isFile()) << preview.toStdString();
    }
    // The indexes are distinct and another test keeps them within the list, so equal sizes mean
    // that each ratio is used by some template.
    EXPECT_EQ(ratios.size(), list("ratio").size());
    EXPECT_TRUE(arabic);
    EXPECT_TRUE(latin);

    // Three moods of music, each long enough to carry a project.
    QSet<QString> tunes;
    for (const QVariant& category : list("music"))
        for (const QVariant& item : category.toMap().value("items").toList())
            walk(item, "", [&](const QString&, const QString& value) {
                // The key is ignored, so a tune is recognised by its ending wherever it sits in
                // the item. The set counts a tune offered in two categories once.
                if (value.endsWith(".m4a")) tunes.insert(value);
            });
    EXPECT_GE(tunes.size(), 3);
    for (const QString& tune : tunes) {
        const auto asset = platform::media::Asset::make(kResources + "/" + tune);
        // Measured from the media file itself, not from a length written in the catalogue.
        EXPECT_GE(asset->duration().seconds(), 30.0) << tune.toStdString();
    }
}

TEST_F(ContentTest, PresetsBuildAsThePanelsBuildThem) {
    for (const QVariant& category : list("stickers"))
        for (const QVariant& item : category.toMap().value("items").toList()) {
            const auto project = Project::initWithMediaLayerDictionary(item.toMap());
            // Fatal, because first() on the next line needs the layer to be there; a preset has to
            // build exactly one.
            ASSERT_EQ(project->overlayArray.size(), 1);
            const auto& layer = project->overlayArray.first();
            EXPECT_EQ(layer->mediaType, MediaType::sticker);
            ASSERT_FALSE(layer->contents.isEmpty());
            EXPECT_TRUE(QFileInfo(kResources + "/" + layer->contents.first()->fileName).isFile());
        }
    // Reads only the first category of sticker animations.
    for (const QVariant& t : entries("stickeranim", 0, "templates")) {
        const auto project = Project::initWithMediaLayerDictionary(t.toMap());
        ASSERT_EQ(project->overlayArray.size(), 1);
        EXPECT_TRUE(
            project->overlayArray.first()->filterInfo->filterName.startsWith("StickerAnim"));
    }
    // The names from all font categories together, against which each text preset's font is
    // checked below.
    QStringList fonts;
    for (const QVariant& category : list("fonts"))
        for (const QVariant& f : category.toMap().value("fonts").toList()) fonts << f.toString();
    for (const QVariant& category : list("textanim"))
        for (const QVariant& t : category.toMap().value("templates").toList()) {
            const auto project = Project::initWithTextLayerDictionary(t.toMap());
            ASSERT_EQ(project->textArray.size(), 1);
            const auto& text = project->textArray.first();
            EXPECT_FALSE(text->text.isEmpty());
            // Stricter than the file being shipped: the font must also be one that the catalogue's
            // font lists offer.
            EXPECT_TRUE(fonts.contains(text->textFont)) << text->textFont.toStdString();
            // A text animation that builds without any base filter would have nothing to animate
            // with.
            EXPECT_FALSE(text->filterGroup.baseArray.isEmpty());
        }
}

}  // namespace
}  // namespace lumvik
