// Every screen of the program in English and in Arabic, walked offscreen: each text a person can
// read there must be an entry of that language's table, and Arabic lays the screens out right to
// left. LUMVIK_LANGUAGE_SHOTS=DIR keeps a picture of each step.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "EditorSteps.h"
#include "LumvikLib/GpuRenderingDevice.h"
#include "ScratchUserFolders.h"
#include "ScreenTexts.h"
#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/files/widgets/FolderBrowserViewController.h"
#include "lumvik/files/widgets/NavigationController.h"
#include "lumvik/overlays/RZProgress.h"
#include "lumvik/overlays/RZProgressViewController.h"
#include "lumvik/player/tutorial/ContentView.h"
#include "lumvik/share/widgets/ShareScreen.h"
#include "lumvik/shell/IconLabelStyle.h"
#include "lumvik/shell/MainWindow.h"
#include "lumvik/shell/ProjectController.h"
#include "lumvik/shell/Translations.h"
#include "lumvik/store/SharedManager.h"
#include "player/web/WebTestSupport.h"

namespace lumvik::testing {
namespace {

struct Language {
    const char* name;
    QLocale locale;
    Qt::LayoutDirection direction;
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

// The least room between a button's label and its left or right edge.
constexpr int kLabelMargin = 4;

class ScreensInLanguage : public ::testing::TestWithParam<Language> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(installTranslations(GetParam().locale));
        table_ = std::make_unique<StringTable>(QStringLiteral(LUMVIK_TRANSLATIONS) + "/lumvik_" +
                                               GetParam().name + ".ts");
        ASSERT_FALSE(table_->isEmpty());
    }
    void TearDown() override { removeTranslations(); }

    // Every text on screen has its entry; the screen's picture is kept when asked for.
    void check(const QString& step, QWidget* screen, QStringList names = {}) {
        settle();
        // The project's own texts are shown as they are written, in whatever language.
        if (project_)
            for (const TextInfoPtr& text : project_->textArray) names << text->text;
        // So are the names of the user's own files (an earlier export saved to Videos).
        for (const auto place : {QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation})
            for (const QFileInfo& file :
                 QDir(QStandardPaths::writableLocation(place)).entryInfoList(QDir::Files))
                names << file.fileName() << file.completeBaseName();
        const QStringList missing = textsWithoutEntry(visibleTexts(screen), *table_, names);
        if (!missing.isEmpty())
            ADD_FAILURE() << "texts without an entry on " << step.toStdString() << ": "
                          << missing.join(" | ").toStdString();
        const QStringList painted = paintedTextsWithoutEntry(screen, *table_, names);
        if (!painted.isEmpty())
            ADD_FAILURE() << "painted texts without an entry on " << step.toStdString() << ": "
                          << painted.join(" | ").toStdString();
        checkIsolated(step, screen);
        checkDrawn(step, screen);
        shoot(step, screen);
    }
    // What only the drawing shows: a path laid out backwards, a button's label at or past its
    // edge. A desktop gives the buttons of dialogs their icons, which offscreen Qt leaves out:
    // they get them here, so that the labels are drawn as on a desktop.
    void checkDrawn(const QString& step, QWidget* screen) {
        giveDesktopIcons(screen);
        // Only right to left can a path turn round (a sentence may well break after a "/").
        const QStringList reversed =
            GetParam().direction == Qt::RightToLeft ? reversedPaths(screen) : QStringList();
        if (!reversed.isEmpty())
            ADD_FAILURE() << "paths drawn backwards on " << step.toStdString() << ": "
                          << reversed.join(" | ").toStdString();
        const QStringList clipped = clippedButtonLabels(screen, kLabelMargin);
        if (!clipped.isEmpty())
            ADD_FAILURE() << "button labels at their edge on " << step.toStdString() << ": "
                          << clipped.join(" | ").toStdString();
    }
    static void giveDesktopIcons(QWidget* screen) {
        QList<QDialogButtonBox*> boxes = screen->findChildren<QDialogButtonBox*>();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) boxes << top->findChildren<QDialogButtonBox*>();
        for (QDialogButtonBox* box : boxes)
            for (QAbstractButton* button : box->buttons()) {
                if (!button->icon().isNull()) continue;
                QStyle::StandardPixmap icon;
                switch (box->standardButton(button)) {
                    case QDialogButtonBox::Ok:
                        icon = QStyle::SP_DialogOkButton;
                        break;
                    case QDialogButtonBox::Open:
                        icon = QStyle::SP_DialogOpenButton;
                        break;
                    case QDialogButtonBox::Save:
                        icon = QStyle::SP_DialogSaveButton;
                        break;
                    case QDialogButtonBox::Cancel:
                        icon = QStyle::SP_DialogCancelButton;
                        break;
                    case QDialogButtonBox::Yes:
                        icon = QStyle::SP_DialogYesButton;
                        break;
                    case QDialogButtonBox::No:
                        icon = QStyle::SP_DialogNoButton;
                        break;
                    default:
                        continue;
                }
                button->setIcon(button->style()->standardIcon(icon, nullptr, button));
            }
    }
    // Right to left, a name or a path in a sentence is isolated in its own direction.
    void checkIsolated(const QString& step, QWidget* screen) {
        if (GetParam().direction != Qt::RightToLeft) return;
        const QStringList unisolated = table_->unisolatedPlaces(visibleTexts(screen));
        if (!unisolated.isEmpty())
            ADD_FAILURE() << "Latin words outside an isolate on " << step.toStdString() << ": "
                          << unisolated.join(" | ").toStdString();
    }
    void shoot(const QString& step, QWidget* screen) {
        const QString shots = qEnvironmentVariable("LUMVIK_LANGUAGE_SHOTS");
        if (!shots.isEmpty() && QDir().mkpath(shots))
            screen->window()->grab().save(
                QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(GetParam().name, step)));
    }
    // A file dialog of Qt's own: its texts come from Qt's table in the interface's language, so
    // in Arabic no text of it is English beyond names, paths and file patterns.
    void checkFileDialog(const QString& step, QFileDialog* dialog) {
        settle();
        ASSERT_TRUE(dialog);
        checkIsolated(step, dialog);
        checkDrawn(step, dialog);
        shoot(step, dialog);
        if (GetParam().direction != Qt::RightToLeft) return;
        static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
        // The folder's entries, and the folders of its path and of the home folder (the dialog's
        // side bar and path box show them).
        QStringList names =
            QDir(dialog->directory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        names << dialog->directory().absolutePath().split(QLatin1Char('/'))
              << QDir::homePath().split(QLatin1Char('/'));
        // The Type column of its lists names the kind of each folder in words of Qt's. (A file's
        // kind is the system's description of its type, sizes and dates are the system
        // locale's: none of them Qt's or the program's.)
        QStringList shown = visibleTexts(dialog);
        for (auto* tree : dialog->findChildren<QTreeView*>()) {
            auto* files = qobject_cast<QFileSystemModel*>(tree->model());
            if (!tree->isVisible() || !files || tree->isColumnHidden(2)) continue;
            for (int row = 0; row < qMin(files->rowCount(tree->rootIndex()), 200); ++row) {
                const QModelIndex entry = files->index(row, 0, tree->rootIndex());
                if (!files->fileInfo(entry).isFile())
                    shown << files->index(row, 2, tree->rootIndex()).data().toString();
            }
        }
        QStringList english;
        for (const QString& text : shown) {
            if (text.contains(arabic) || !text.contains(word) || names.contains(text) ||
                text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('*')) ||
                table_->contains(text))
                continue;
            english << text;
        }
        if (!english.isEmpty())
            ADD_FAILURE() << "English texts in the file dialog on " << step.toStdString() << ": "
                          << english.join(" | ").toStdString();
    }
    // A question of Qt's own about a file (replace it? delete it?), open in its own loop: the
    // file's name stands isolated in the sentence, else right to left "2026-12-17.mov" reads
    // "mov.2026-12-17"; in Arabic nothing else of it is English. Answered "No".
    void checkQtQuestion(const QString& step, QMessageBox* box, const QString& name) {
        ASSERT_TRUE(box);
        const QString isolated = QChar(0x2068) + name + QChar(0x2069);
        if (!box->text().contains(isolated))
            ADD_FAILURE() << "a name set bare into the question on " << step.toStdString() << ": "
                          << box->text().toStdString();
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
        if (GetParam().direction == Qt::RightToLeft &&
            QString(box->text()).remove(isolated).contains(word))
            ADD_FAILURE() << "English in the question on " << step.toStdString() << ": "
                          << box->text().toStdString();
        checkDrawn(step, box);
        shoot(step, box);
        box->button(QMessageBox::No)->click();
    }
    // Runs ask (which opens a question of owner's in its own loop) and checks that question.
    void askAndCheck(const QString& step, QWidget* owner, const QString& name,
                     const std::function<void()>& ask) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QMessageBox* box : owner->findChildren<QMessageBox*>())
                if (box->isVisible() && !seen) {
                    seen = true;
                    QTest::qWait(200);
                    checkQtQuestion(step, box, name);
                }
        });
        poll.start();
        ask();
        poll.stop();
        EXPECT_TRUE(seen) << "no question on " << step.toStdString();
    }
    void settle(int ms = 300) {
        if (editor_) finishPanelAnimation(editor_);
        QTest::qWait(ms);
    }

    std::unique_ptr<StringTable> table_;
    QPointer<QWidget> editor_;
    ProjectPtr project_;
};

const std::vector<player::TutorialVideo> kVideos{{2023, "https://www.youtube.com/watch?v=x"}};

TEST_P(ScreensInLanguage, MainWindowEditorAndShareHaveEveryTextInTheTable) {
    SharedManager& shared = SharedManager::shared();
    ASSERT_FALSE(shared.templates.categories.isEmpty());
    ShellContext context;
    context.shared = &shared;
    context.editorFactory = [](std::shared_ptr<Project> opened, bool isTemplate) {
        return makeEditor(std::move(opened), isTemplate);
    };
    context.tutorialFactory = [](QWidget* parent) {
        return new player::ContentView(player::testing::localWebViews(), kVideos, parent);
    };
    MainWindow window(context);
    window.resize(1100, 860);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    RZProgress::setHostWidget(&window);
    EXPECT_EQ(window.layoutDirection(), GetParam().direction);

    check("home", &window);
    window.tabs()->setCurrentIndex(2);
    settle(1500);
    check("tutorial", &window);
    window.tabs()->setCurrentIndex(0);

    ProjectPtr project = shared.templates.categories.first().makeProjects().first();
    for (const MediaInfoPtr& background : project->bgArray) background->duration = 0.4;
    project->resetHistory();
    QWidget* editor = context.editorFactory(project, true);
    ASSERT_NE(editor, nullptr);
    editor_ = editor;
    project_ = project;
    window.navigator()->push(editor);
    pauseEditor(editor);
    check("editor", &window);

    const QList<QAbstractButton*> cells = toolCells(editor);
    ASSERT_FALSE(cells.isEmpty());
    if (GetParam().direction == Qt::RightToLeft && cells.size() > 1)
        EXPECT_GT(cells.first()->x(), cells.last()->x()) << "the tool bar runs right to left";
    // Each tool of the bar with nothing selected, and then of a layer.
    auto tapEach = [&](const QString& step) {
        QStringList titles;
        for (QAbstractButton* cell : toolCells(editor)) titles << toolTitle(cell);
        for (const QString& title : titles) {
            // These change the project or open the system's file dialog.
            if (title == QLatin1String("Delete") || title == QLatin1String("Music") ||
                title == QLatin1String("Trim") || title == QLatin1String("Replace") ||
                title.startsWith(QLatin1String("Sound")))
                continue;
            QAbstractButton* cell = nullptr;
            for (QAbstractButton* c : toolCells(editor))
                if (toolTitle(c) == title) cell = c;
            if (!cell || !cell->isEnabled()) continue;
            QTest::mouseClick(cell, Qt::LeftButton);
            check(step + "-" + QString(title).replace(' ', '-').toLower(), &window);
            doneEditing(editor);
            settle(100);
        }
    };
    tapEach("tool");
    if (!project->textArray.isEmpty()) {
        selectLayer(editor, project->textArray.first());
        check("text-layer", &window);
        doneEditing(editor);
    }
    if (!project->overlayArray.isEmpty()) {
        selectLayer(editor, project->overlayArray.first());
        check("overlay-layer", &window);
        tapEach("overlay");
        doneEditing(editor);
    }

    // The music import: Qt's own file dialog, over a music folder that holds a folder and a song
    // named by its date, as the program's own exports are.
    const QDir music(QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
    music.mkpath("Albums");
    const QString song = QStringLiteral("2026-12-17-11-42-59.703.mp3");
    {
        QFile file(music.filePath(song));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    doneEditing(editor);
    for (QAbstractButton* cell : toolCells(editor))
        if (toolTitle(cell) == QLatin1String("Music")) {
            QTest::mouseClick(cell, Qt::LeftButton);
            QFileDialog* dialog = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (dialog = window.findChild<QFileDialog*>("documentPicker")); }, 5000));
            checkFileDialog("music-import", dialog);
            // Deleting the song from the list asks first.
            auto* list = dialog->findChild<QAbstractItemView*>("listView");
            ASSERT_TRUE(list);
            QModelIndex entry;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                        const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
                        if (index.data(QFileSystemModel::FileNameRole).toString() == song)
                            entry = index;
                    }
                    return entry.isValid();
                },
                5000));
            list->setCurrentIndex(entry);
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            askAndCheck("music-import-delete", dialog, song,
                        [&] { QTest::keyClick(list, Qt::Key_Delete); });
            EXPECT_TRUE(music.exists(song)) << "answered no";
            dialog->reject();
            break;
        }

    if (QWidget* layers = openLayerList(editor)) {
        check("layers", layers);
        layers->close();
    }

    // The export: the quality sheet, the progress HUD and then the share screen.
    QAbstractButton* quality = openQualitySheet(editor, QStringLiteral("720"));
    ASSERT_NE(quality, nullptr);
    check("quality", &window);
    QTest::mouseClick(quality, Qt::LeftButton);
    settle(200);
    check("export", &window);
    ShareScreen* share = nullptr;
    QElapsedTimer exporting;
    exporting.start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (share = window.findChild<ShareScreen*>()); }, 180000));
    std::printf("export took %lld ms\n", exporting.elapsed());
    settle(800);
    check("share", &window);
    QTest::mouseClick(share->button("toInsta"), Qt::LeftButton);
    QMessageBox* alert = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (alert = window.findChild<QMessageBox*>()); }));
    check("share-alert", &window);
    alert->close();
    // "Save as": Qt's file dialog, checked from within its own loop and cancelled.
    bool sawSaveAs = false;
    QTimer::singleShot(300, [&] {
        auto* dialog = window.findChild<QFileDialog*>("saveAsDialog");
        if (!dialog) return;
        sawSaveAs = true;
        checkFileDialog("share-save-as", dialog);
        // Saving over a movie named by its date asks whether to replace it.
        const QString movie = QStringLiteral("2026-12-17-11-42-59.703.mov");
        QFile file(QDir(dialog->directory()).filePath(movie));
        if (file.open(QIODevice::WriteOnly)) file.close();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        QAbstractButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        EXPECT_TRUE(name && save);
        if (name && save) {
            name->clear();
            QTest::keyClicks(name, movie);
            EXPECT_TRUE(QTest::qWaitFor([&] { return save->isEnabled(); }));
            askAndCheck("share-save-as-replace", dialog, movie, [&] { save->click(); });
        }
        dialog->reject();
    });
    QTest::mouseClick(share->button("saveAs"), Qt::LeftButton);
    EXPECT_TRUE(sawSaveAs);
    // Copying the file says where the copy lies, the path isolated.
    QTest::mouseClick(share->button("copyFile"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QMessageBox* box : window.findChildren<QMessageBox*>())
            if (box->isVisible()) alert = box;
        return alert && alert->isVisible();
    }));
    check("share-copied", &window);
    alert->close();
    QTest::mouseClick(share, Qt::LeftButton, {}, QPoint(3, 3));  // outside the panel closes
    settle();

    // Leaving asks whether to save.
    leaveEditor(editor);
    QMessageBox* question = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (question = editor->findChild<QMessageBox*>("saveQuestion")); }, 5000));
    check("save-question", &window);
    QTest::mouseClick(question->findChild<QPushButton*>("yes"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.navigator()->top() != editor; }, 10000));

    window.tabs()->setCurrentIndex(1);
    check("projects", &window);
    if (!shared.project.projects.isEmpty()) {
        QMessageBox* box =
            window.projectController()->confirmDelete(shared.project.projects.first());
        check("delete-question", &window);
        box->close();
    }
}

TEST_P(ScreensInLanguage, FileBrowserHasEveryTextInTheTable) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir("Sub");
    QFile notes(folder.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("hello");
    notes.close();
    files::FolderBrowserViewController browser(QUrl::fromLocalFile(folder.path() + "/"), {});
    browser.resize(420, 700);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    settle(800);
    EXPECT_EQ(browser.layoutDirection(), GetParam().direction);
    const QStringList names{"Sub", "notes.txt", QFileInfo(folder.path()).fileName()};
    check("files", &browser, names);
    if (QToolButton* select = browser.navigationController()->barButton(
            QCoreApplication::translate("FolderBrowser", "Select"))) {
        QTest::mouseClick(select, Qt::LeftButton);
        check("files-select", &browser, names);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , ScreensInLanguage,
    ::testing::Values(Language{"en", QLocale(QLocale::English, QLocale::UnitedStates),
                               Qt::LeftToRight},
                      Language{"ar", QLocale(QLocale::Arabic, QLocale::Egypt), Qt::RightToLeft}),
    [](const auto& info) { return std::string(info.param.name); });

// An export that cannot be made says why in the interface's language: in Arabic, the alert holds
// no Latin letter besides the name of the file it could not use.
TEST(FailedExportInArabic, TheAlertIsArabicApartFromTheFileName) {
    ASSERT_TRUE(installTranslations(QLocale(QLocale::Arabic, QLocale::Egypt)));
    SharedManager& shared = SharedManager::shared();
    ShellContext context;
    context.shared = &shared;
    context.editorFactory = [](std::shared_ptr<Project> opened, bool isTemplate) {
        return makeEditor(std::move(opened), isTemplate);
    };
    MainWindow window(context);
    window.resize(1100, 860);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    RZProgress::setHostWidget(&window);

    ProjectPtr project = shared.templates.categories.first().makeProjects().first();
    ASSERT_FALSE(project->bgArray.isEmpty());
    ASSERT_FALSE(project->bgArray.first()->contents.isEmpty());
    const QString gone = QStringLiteral("gone-background.mp4");
    project->bgArray.first()->contents.first()->contentType = ContentType::video;
    project->bgArray.first()->contents.first()->fileName = gone;
    project->resetHistory();
    QWidget* editor = context.editorFactory(project, true);
    ASSERT_NE(editor, nullptr);
    window.navigator()->push(editor);
    pauseEditor(editor);
    QAbstractButton* quality = openQualitySheet(editor, QStringLiteral("720"));
    ASSERT_NE(quality, nullptr);
    QTest::mouseClick(quality, Qt::LeftButton);
    QMessageBox* alert = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (alert = window.findChild<QMessageBox*>(QStringLiteral("alert"))); }, 60000));
    const QString text = alert->text();
    EXPECT_TRUE(text.contains(gone)) << text.toStdString();
    EXPECT_FALSE(
        QString(text).remove(gone).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << text.toStdString();
    alert->close();
    removeTranslations();
}

// American spelling throughout the English texts, as in the program's own keys ("Color").
TEST(StringTables, TheEnglishTextsSpellOneWay) {
    QFile file(QStringLiteral(LUMVIK_TRANSLATIONS) + "/lumvik_en.ts");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    static const QRegularExpression translation(
        QStringLiteral("<translation>([^<]*)</translation>"));
    static const QRegularExpression british(
        QStringLiteral("\\b(colour|centre|favourite|grey|behaviour|catalogue|cancelled|"
                       "organis|recognis|customis|dialogue)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = translation.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        if (const QString text = it.next().captured(1); text.contains(british)) found << text;
    EXPECT_EQ(found, QStringList());
}

TEST(StringTables, EveryKeyHasATextInEachLanguage) {
    for (const char* language : {"en", "ar"}) {
        const StringTable table(QStringLiteral(LUMVIK_TRANSLATIONS) + "/lumvik_" + language +
                                ".ts");
        ASSERT_FALSE(table.isEmpty()) << language;
        EXPECT_EQ(table.unfinished(), QStringList()) << language;
    }
}

}  // namespace
}  // namespace lumvik::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("LUMVIK_RESOURCES"))
        qputenv("LUMVIK_RESOURCES", LUMVIK_TEST_RESOURCES);
    QTemporaryDir documents;
    qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
    const lumvik::testing::ScratchUserFolders userFolders;
    lumvik::player::testing::prepareHeadlessWebEngine();
    QApplication app(argc, argv);
    lumvik::installIconLabelStyle();
    const int result = RUN_ALL_TESTS();
    lumvik::GpuRenderingDevice::shared().device.commandQueue().runSync([] {});
    return result;
}
