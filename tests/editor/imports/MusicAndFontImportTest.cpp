// Music, a movie's sound and fonts picked through the document picker, as the editor imports
// them: the time-stamped copies, the layers, the snapshots and every failure's alert.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "EditorTestSupport.h"
#include "ImportFakes.h"
#include "UnusableFonts.h"
#include "lumvik/editor/imports/ImportRules.h"
#include "lumvik/global/Global.h"
#include "lumvik/store/FontManager.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Plays the user against EditController: a test calls importMusic() or importFont(), hands paths
// to dialogs->pick(), and then reads the project, the documents folder and the recorded alerts.
// Music is copied or extracted on a worker, so its results count only after the hud has gone; a
// font is checked directly after the pick. The ImportRules tests at the end cover the plain
// functions for the route a file name takes and the span a new layer gets. The pattern here wants
// a four-digit group, five two-digit groups, a three-digit fraction and a lower-case extension.
const QRegularExpression stampedName(
    QStringLiteral(R"(^\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.\d{3}\.(mp3|m4a|ttf|otf)$)"));

class MusicImport : public ModelFixture {
  protected:
    // Path of a source file as the user would pick it. It lies outside documents(), so the checks
    // for an empty documents folder see just what an import left there.
    QString fixture(const QString& name) { return root.filePath(name); }
};

TEST_F(MusicImport, AnMp3BecomesAStampedCopyAndALayerFromTheCurrentTimeToTheEnd) {
    // The second name checks that the extension is recognised in capitals and that the copy still
    // ends in a lower-case .mp3.
    for (const QString name : {QStringLiteral("song.mp3"), QStringLiteral("SONG.MP3")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(makeMp3(fixture(name), 1));
        // Backgrounds of 4 and 6 seconds make a project of 10, so a layer placed at 3 gets 10 - 3
        // = 7 seconds, whatever the length of the sound itself.
        ImportEditor editor(projectWithBackgrounds({4, 6}));
        EditController& controller = editor.open();
        controller.seekPreview(3);
        // Counted after the seek, so the difference checked below comes from the import alone.
        const qsizetype snapshots = controller.project()->projectHistory.size();

        controller.importMusic();
        EXPECT_EQ(controller.importType(), "music");
        EXPECT_EQ(editor.dialogs->pickedTypes.back(), musicDocumentTypes());
        editor.dialogs->pick({fixture(name)});
        EXPECT_TRUE(editor.hud->visible) << "copied and read on a worker";
        ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));

        ASSERT_EQ(controller.project()->musicArray.size(), 1);
        const MusicInfoPtr music = controller.project()->musicArray.first();
        EXPECT_TRUE(stampedName.match(music->contentFile).hasMatch())
            << music->contentFile.toStdString();
        EXPECT_TRUE(music->contentFile.endsWith(".mp3"));
        EXPECT_TRUE(QFile::exists(document(music->contentFile)));
        EXPECT_DOUBLE_EQ(music->atTime, 3);
        EXPECT_DOUBLE_EQ(music->duration, 7);
        // The new layer is also the selected one, and the timeline and the controller must hold
        // the same object, not an equal copy.
        EXPECT_EQ(editor.parts->timelineLayer, music);
        EXPECT_EQ(controller.timelineLayer(), music);
        EXPECT_EQ(controller.project()->projectHistory.size(), snapshots + 1);
        // The import made exactly one snapshot, so a single undo must remove the whole layer.
        controller.undoAction();
        EXPECT_TRUE(controller.project()->musicArray.isEmpty());
    }
}

TEST_F(MusicImport, MusicPastTheEndTakesTheWholeProject) {
    ASSERT_TRUE(makeMp3(fixture("a.mp3"), 1));
    ImportEditor editor(projectWithBackgrounds({5}));
    EditController& controller = editor.open();
    // At 5 of 5 seconds nothing is left to fill, so the layer starts at 0 and covers the project
    // instead of getting a length of 0.
    controller.seekPreview(5);
    controller.importMusic();
    editor.dialogs->pick({fixture("a.mp3")});
    ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));
    ASSERT_EQ(controller.project()->musicArray.size(), 1);
    EXPECT_DOUBLE_EQ(controller.project()->musicArray.first()->atTime, 0);
    EXPECT_DOUBLE_EQ(controller.project()->musicArray.first()->duration, 5);
}

TEST_F(MusicImport, MusicAddedNearTheEndStartsEarlyEnoughToBeHeard) {
    ASSERT_TRUE(makeMp3(fixture("b.mp3"), 1));
    struct Case {
        double seek, atTime, duration;
    };
    // A six-second movie; the ruler stops 0.02 s before its end.
    for (const Case c : {Case{5.98, 1, 5}, Case{5.8, 1, 5}, Case{0.5, 0.5, 5.5}}) {
        SCOPED_TRACE(c.seek);
        ImportEditor editor(projectWithBackgrounds({6}));
        EditController& controller = editor.open();
        controller.seekPreview(c.seek);
        controller.importMusic();
        editor.dialogs->pick({fixture("b.mp3")});
        ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));
        ASSERT_EQ(controller.project()->musicArray.size(), 1);
        // The expected values come from subtractions of doubles, so a tiny tolerance replaces
        // exact equality.
        EXPECT_NEAR(controller.project()->musicArray.first()->atTime, c.atTime, 1e-9);
        EXPECT_NEAR(controller.project()->musicArray.first()->duration, c.duration, 1e-9);
    }
}

TEST_F(MusicImport, AFailedCopyOrAnUnknownFileAddsNothing) {
    ImportEditor editor(projectWithBackgrounds({5}));
    EditController& controller = editor.open();
    const qsizetype snapshots = controller.project()->projectHistory.size();
    controller.importMusic();
    // The extension is accepted and the copy is started; it fails because this file was never
    // written.
    editor.dialogs->pick({fixture("missing.mp3")});
    ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));
    ASSERT_EQ(editor.dialogs->alerts.size(), 1u);
    EXPECT_EQ(editor.dialogs->alerts.back(),
              std::make_pair(QStringLiteral("Failed"),
                             QStringLiteral("The music file could not be copied.")));

    writeFile(fixture("notes.txt"));
    controller.importMusic();
    // An unknown extension starts no work, so the checks follow without a wait.
    editor.dialogs->pick({fixture("notes.txt")});
    controller.importMusic();
    // An empty list is what a cancelled dialog answers; it must be as silent as the unknown kind.
    editor.dialogs->pick({});
    EXPECT_EQ(editor.dialogs->alerts.size(), 1u) << "a file of no music kind shows nothing";
    EXPECT_TRUE(controller.project()->musicArray.isEmpty());
    EXPECT_EQ(controller.project()->projectHistory.size(), snapshots);
    EXPECT_TRUE(QDir(documents()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(editor.hud->visible);
}

TEST_F(MusicImport, AnMp3ThatIsNotSoundIsRefusedLikeASilentMovie) {
    writeFile(fixture("empty.mp3"), "");
    // The name alone sends this file down the copy route, so it can be refused only by reading its
    // content.
    writeFile(fixture("notes.mp3"), "these are words, not sound");
    for (const QString name : {QStringLiteral("empty.mp3"), QStringLiteral("notes.mp3")}) {
        SCOPED_TRACE(name.toStdString());
        ImportEditor editor(projectWithBackgrounds({5}));
        EditController& controller = editor.open();
        const qsizetype snapshots = controller.project()->projectHistory.size();
        controller.importMusic();
        editor.dialogs->pick({fixture(name)});
        ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));
        ASSERT_EQ(editor.dialogs->alerts.size(), 1u);
        EXPECT_EQ(editor.dialogs->alerts.back(),
                  std::make_pair(QStringLiteral("Failed"), QStringLiteral("No audio channel")));
        EXPECT_TRUE(controller.project()->musicArray.isEmpty());
        EXPECT_EQ(controller.project()->projectHistory.size(), snapshots);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // fail the test.
        EXPECT_TRUE(QDir(documents()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(MusicImport, AMoviesSoundIsExtractedToAStampedM4a) {
    for (const QString name : {QStringLiteral("clip.MOV"), QStringLiteral("clip.mp4")}) {
        SCOPED_TRACE(name.toStdString());
        // The last argument asks for a sound track; the silent movies of the later tests pass
        // false.
        ASSERT_TRUE(makeMovie(fixture(name), 1, true));
        ImportEditor editor(projectWithBackgrounds({5}));
        EditController& controller = editor.open();
        const qsizetype snapshots = controller.project()->projectHistory.size();
        controller.importMusic();
        editor.dialogs->pick({fixture(name)});
        EXPECT_TRUE(editor.hud->visible);
        EXPECT_EQ(editor.hud->messages.back(), "Extracting sound from video");
        ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));

        ASSERT_EQ(controller.project()->musicArray.size(), 1);
        const QString file = controller.project()->musicArray.first()->contentFile;
        EXPECT_TRUE(stampedName.match(file).hasMatch()) << file.toStdString();
        EXPECT_TRUE(file.endsWith(".m4a"));
        const auto asset = platform::media::Asset::make(document(file));
        EXPECT_TRUE(asset->hasAudio());
        // Sound without a picture track shows that the result was really extracted and is not the
        // movie under a new name.
        EXPECT_FALSE(asset->hasVideo());
        EXPECT_EQ(controller.project()->projectHistory.size(), snapshots + 1);
        EXPECT_TRUE(editor.dialogs->alerts.empty());
    }
}

TEST_F(MusicImport, AMovieWithoutSoundSaysSoAndLeavesNoFile) {
    ASSERT_TRUE(makeMovie(fixture("silent.mp4"), 1, false));
    // The silent movie is a valid file with no sound, while this one cannot be read as a movie at
    // all. Both must end in the same alert and leave nothing behind.
    writeFile(fixture("broken.mov"), "not a movie");
    for (const QString name : {QStringLiteral("silent.mp4"), QStringLiteral("broken.mov")}) {
        SCOPED_TRACE(name.toStdString());
        ImportEditor editor(projectWithBackgrounds({5}));
        EditController& controller = editor.open();
        controller.importMusic();
        editor.dialogs->pick({fixture(name)});
        EXPECT_TRUE(editor.hud->visible);
        ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));
        ASSERT_EQ(editor.dialogs->alerts.size(), 1u);
        EXPECT_EQ(editor.dialogs->alerts.back(),
                  std::make_pair(QStringLiteral("Failed"), QStringLiteral("No audio channel")));
        EXPECT_TRUE(controller.project()->musicArray.isEmpty());
        EXPECT_TRUE(QDir(documents()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(MusicImport, TheMusicLibrarysAnswerExportsTheFirstItemsSound) {
    ASSERT_TRUE(makeMovie(fixture("item.mp4"), 1, true));
    ASSERT_TRUE(makeMovie(fixture("silent.mp4"), 1, false));
    ImportEditor editor(projectWithBackgrounds({5}));
    EditController& controller = editor.open();
    // The answer of the music library goes straight to the controller. An empty one gives an alert
    // without a title, unlike the failures titled "Failed".
    controller.mediaItemsPicked({});
    ASSERT_EQ(editor.dialogs->alerts.size(), 1u);
    EXPECT_EQ(editor.dialogs->alerts.back(),
              std::make_pair(QString(), QStringLiteral("Can't take music.")));

    controller.mediaItemsPicked({fixture("item.mp4")});
    EXPECT_TRUE(editor.hud->visible);
    // This route shows the hud without text, whereas a movie picked as a document announces the
    // extraction.
    EXPECT_EQ(editor.hud->messages.back(), QString());
    ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));
    ASSERT_EQ(controller.project()->musicArray.size(), 1);
    EXPECT_TRUE(controller.project()->musicArray.first()->contentFile.endsWith(".m4a"));

    controller.mediaItemsPicked({fixture("silent.mp4")});
    ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));
    // The one layer is from the import before, and the second alert joins the one for the empty
    // answer, so the silent item added an alert and no layer.
    EXPECT_EQ(controller.project()->musicArray.size(), 1) << "no layer names an unwritten file";
    EXPECT_EQ(editor.dialogs->alerts.size(), 2u);
}

class FontImport : public ModelFixture {};

TEST_F(FontImport, AFontBecomesTheLastFavouriteAndTheSelectedTextsFont) {
    const QString source = root.filePath("My Font.TTF");
    // Needs the DejaVu fonts installed at this path. The copy's name has a space and a capital
    // extension, neither of which may reach the stamped name.
    ASSERT_TRUE(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", source));
    FontManager fonts = FontManager::initWithArray(QVariantList{});
    // One favourite is there beforehand, so that the test can tell adding at the end from adding
    // at the front.
    fonts.favorCategory->fontArray = {QStringLiteral("Lato-Black.ttf")};
    ProjectPtr project = projectWithBackgrounds({5});
    TextInfoPtr text = TextInfo::initWithDictionary({});
    text->mediaType = MediaType::text;
    project->textArray.append(text);
    // The text was appended directly to the array, so the layer list is rebuilt from it, and then
    // the history restarts with the text already in the project.
    project->rebuildLayerList();
    project->resetHistory();
    // The editor gets a pointer to fonts, which is declared earlier and so outlives it.
    ImportEditor editor(project, &fonts);
    EditController& controller = editor.open();
    // The selected text is the one that receives the imported font; the check on textFont below
    // relies on this.
    controller.canvasSelectionChanged(text);
    const qsizetype snapshots = project->projectHistory.size();

    controller.importFont();
    EXPECT_EQ(controller.importType(), "font");
    EXPECT_EQ(editor.dialogs->pickedTypes.back(), fontDocumentTypes());
    editor.dialogs->pick({source});

    ASSERT_EQ(fonts.favorCategory->fontArray.size(), 2);
    const QString name = fonts.favorCategory->fontArray.last();
    EXPECT_TRUE(stampedName.match(name).hasMatch()) << name.toStdString();
    EXPECT_TRUE(name.endsWith(".ttf"));
    EXPECT_TRUE(QFile::exists(document(name)));
    EXPECT_TRUE(QFile::exists(document("favorFonts"))) << "the favourites are saved";
    EXPECT_EQ(text->textFont, name);
    EXPECT_EQ(editor.parts->fontReloads, 1);
    EXPECT_EQ(project->projectHistory.size(), snapshots + 1);
    // Registering the copy by its stored name and getting the family back shows that the file is
    // complete and can be found in the documents folder.
    EXPECT_EQ(Global::registerFont(name), QStringLiteral("DejaVu Sans"));
}

TEST_F(FontImport, AFileThatIsNoUsableFontIsRefused) {
    const std::vector<UnusableFont> files = unusableFonts();
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        writeFile(root.filePath(file.name), file.bytes);
        // A new font list and editor for each file keep the alert count at exactly one per round.
        FontManager fonts = FontManager::initWithArray(QVariantList{});
        ImportEditor editor(projectWithBackgrounds({5}), &fonts);
        EditController& controller = editor.open();
        controller.importFont();
        editor.dialogs->pick({root.filePath(file.name)});
        ASSERT_EQ(editor.dialogs->alerts.size(), 1u);
        EXPECT_EQ(editor.dialogs->alerts.back().first, "Failed");
        EXPECT_TRUE(fonts.favorCategory->fontArray.isEmpty());
        EXPECT_TRUE(QDir(documents()).entryList({"*.ttf"}, QDir::Files).isEmpty());
    }
}

TEST(ImportRules, PickedFilesByTheirExtension) {
    // Only the last extension decides, in either case: song.mp3.mov is a movie, and a file called
    // mp3 without a dot has no extension and no route.
    const std::vector<std::pair<QString, MusicRoute>> routes = {
        {"/a/song.mp3", MusicRoute::copy},
        {"/a/SONG.MP3", MusicRoute::copy},
        {"/a/clip.MOV", MusicRoute::extractSound},
        {"/a/clip.mp4", MusicRoute::extractSound},
        {"/a/song.mp3.mov", MusicRoute::extractSound},
        {"/a/notes.txt", MusicRoute::none},
        {"/a/mp3", MusicRoute::none}};
    for (const auto& [path, route] : routes)
        EXPECT_EQ(musicRoute(path), route) << path.toStdString();
    EXPECT_EQ(fontExtension("/f/A.OTF"), ".otf");
    EXPECT_EQ(fontExtension("/f/a.ttf"), ".ttf");
    // A name without an extension falls back to .ttf, so whether it is a font is left to its
    // content.
    EXPECT_EQ(fontExtension("/f/font"), ".ttf");
    // Both spellings are listed for each extension, since name filters can be case-sensitive. The
    // comparison also fixes their order.
    EXPECT_EQ(namePatterns(fontDocumentTypes()), QStringList({"*.ttf", "*.TTF", "*.otf", "*.OTF"}));
    EXPECT_TRUE(namePatterns(musicDocumentTypes()).contains("*.MOV"));
}

TEST(ImportRules, AnImportedLayerRunsToTheEndOrCoversTheWholeProject) {
    struct Case {
        double total, seek, shortest, atTime, duration;
    };
    // A start at or past the end gives the whole project. Otherwise the layer runs from the start
    // to the end, and if that is less than shortest, it starts at total - shortest, but not before
    // 0. For 6, 2, 5 the remaining 4 are too short, so it starts at 1; for 3, 2.99, 5 the result
    // -2 becomes 0 and the length 3. With 10, 5, 5 the rest is exactly enough and nothing moves. A
    // shortest of 0 sets no minimum.
    for (const Case c :
         {Case{10, 3, 0, 3, 7}, Case{10, 0, 0, 0, 10}, Case{10, 10, 0, 0, 10},
          Case{10, 12.5, 0, 0, 10}, Case{0, 0, 0, 0, 0}, Case{6, 5.98, 0, 5.98, 0.02},
          // A layer that must be seen keeps its length near the end.
          Case{10, 3, 5, 3, 7}, Case{10, 5, 5, 5, 5}, Case{6, 5.98, 5, 1, 5}, Case{6, 2, 5, 1, 5},
          Case{3, 2.99, 5, 0, 3}, Case{6, 6, 5, 0, 6}}) {
        const ImportSpan span = importSpan(c.total, c.seek, c.shortest);
        EXPECT_NEAR(span.atTime, c.atTime, 1e-9) << c.total << " " << c.seek << " " << c.shortest;
        EXPECT_NEAR(span.duration, c.duration, 1e-9)
            << c.total << " " << c.seek << " " << c.shortest;
    }
}

}  // namespace
