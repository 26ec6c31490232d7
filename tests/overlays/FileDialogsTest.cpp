// Qt's file dialog as the program shows it: names drawn isolated in their own direction, while the
// filter still filters and a chosen file comes back as its plain path.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "lumvik/overlays/FileDialogs.h"

using namespace lumvik;

namespace {

// Follows one file through the whole dialog: the filter is parsed, the name is drawn with isolates
// around it, and the name typed in plain form comes back as a path without them.
TEST(FileDialogs, NamesReadInTheirOwnDirectionAndAChoiceIsThePlainPath) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Opening for writing is enough to create the files; they stay empty. Only the first matches
    // the filter.
    for (const char* name : {"2026-12-16-15-27-52.017.mov", "notes.txt"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QWidget owner;
    owner.setLayoutDirection(Qt::RightToLeft);
    QFileDialog* dialog = makeFileDialog(
        &owner, "Pick", folder.path(), fileFilter(QString::fromUtf8("أفلام"), {"*.mov", "*.MOV"}));
    QString chosen;
    QObject::connect(dialog, &QFileDialog::fileSelected,
                     [&](const QString& file) { chosen = file; });
    dialog->show();

    // Qt still finds the patterns at the filter's end, behind the isolate that opens before them.
    EXPECT_TRUE(dialog->nameFilters().first().endsWith("(*.mov *.MOV)"));
    // The model's filters are what Qt extracted from the text in parentheses, so they show that
    // the isolate did not disturb the parsing.
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->nameFilters(), (QStringList{"*.mov", "*.MOV"}));

    auto* list = dialog->findChild<QListView*>("listView");
    ASSERT_TRUE(list);
    QModelIndex movie;
    // QFileSystemModel reads the folder in the background, so the row appears only after the event
    // loop has run for a while.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
            if (index.data().toString().endsWith(".mov")) movie = index;
        }
        return movie.isValid();
    }));
    // The delegate is asked directly because the isolates belong to the drawing only; the model's
    // own data still ends in ".mov", as the search above relies on.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(list->itemDelegateForIndex(movie));
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->displayText(movie.data(), QLocale()),
              QChar(0x2068) + QString("2026-12-16-15-27-52.017.mov") + QChar(0x2069));

    QTest::keyClicks(dialog->findChild<QLineEdit*>("fileNameEdit"), "2026-12-16-15-27-52.017.mov");
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_TRUE(buttons);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    ASSERT_TRUE(open);
    // The button is clicked only once it is enabled, since a click on a disabled button does
    // nothing and no file would be chosen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return open->isEnabled(); }));
    QTest::mouseClick(open, Qt::LeftButton);
    // The comparison is exact, so a single isolate character left in the name would make it a
    // different path and fail.
    EXPECT_EQ(chosen, folder.filePath("2026-12-16-15-27-52.017.mov"));
}

TEST(FileDialogs, NamesInASentenceAreIsolatedOnce) {
    // U+2068 opens an isolate whose direction comes from its first strong character, and U+2069
    // closes it.
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    struct Case {
        const char* name;
        QString sentence;
        QStringList names;
        QString expected;
    };
    // The shorter name is listed first on purpose in the third case: wrapping "a.mov" on its own
    // would split "a.mov.part". The empty name must match nowhere. In the last case, a regular
    // expression would take the parentheses as a group and look for "1", any character, then
    // "mov", which "(1).mov" does not contain, so the name would stay bare.
    const Case cases[] = {
        {"a bare name",
         "Delete '2026.mp3'?",
         {"2026.mp3"},
         "Delete '" + fsi + "2026.mp3" + pdi + "'?"},
        {"already isolated",
         "Delete " + fsi + "a.mp3" + pdi,
         {"a.mp3"},
         "Delete " + fsi + "a.mp3" + pdi},
        {"the longest name whole",
         "a.mov.part and a.mov",
         {"a.mov", "a.mov.part"},
         fsi + "a.mov.part" + pdi + " and " + fsi + "a.mov" + pdi},
        {"no name", "Delete it?", {QString()}, "Delete it?"},
        {"signs of a pattern taken as they are",
         "x (1).mov?",
         {"(1).mov"},
         "x " + fsi + "(1).mov" + pdi + "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(isolateNames(c.sentence, c.names), c.expected) << c.name;
}

// Qt's own questions, whether to replace a file and whether to delete one, set the file's name
// into their sentence: it comes isolated, so that right to left "2026-12-17-11-42-59.703.mov"
// does not read "mov.2026-12-17-11-42-59.703".
TEST(FileDialogs, ItsQuestionsAboutAFileIsolateTheName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = "2026-12-17-11-42-59.703.mov";
    {
        // The inner scope closes the file before the dialog works with it.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QWidget owner;
    owner.setLayoutDirection(Qt::RightToLeft);
    QFileDialog* dialog = makeFileDialog(&owner, "Save", folder.path(), QString());
    // Save mode is what makes the dialog ask before it takes the name of an existing file.
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Each question is answered "No" from within its own loop; its text is kept.
    QStringList asked;
    // A question runs its own event loop inside the click or key press that raised it, so the
    // test's next statement waits until the box closes. The timer fires within that loop and can
    // answer it.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // Hidden boxes are skipped, so a question already answered is not recorded again by a
        // later tick.
        for (QMessageBox* box : dialog->findChildren<QMessageBox*>())
            if (box->isVisible()) {
                asked << box->text();
                box->button(QMessageBox::No)->click();
            }
    });
    answer.start();
    const QString shown = QChar(0x2068) + name + QChar(0x2069);

    // Saving over the file.
    QTest::keyClicks(dialog->findChild<QLineEdit*>("fileNameEdit"), name);
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_TRUE(buttons);
    QPushButton* save = buttons->button(QDialogButtonBox::Save);
    ASSERT_TRUE(save);
    ASSERT_TRUE(QTest::qWaitFor([&] { return save->isEnabled(); }));
    QTest::mouseClick(save, Qt::LeftButton);
    // The click returns only after the question is answered, so its text is already here. This
    // asserts rather than expects because last() needs a non-empty list.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.last().contains(shown)) << asked.last().toStdString();
    EXPECT_TRUE(dialog->isVisible()) << "answered no, the dialog stays";

    // Deleting it from the list.
    auto* list = dialog->findChild<QListView*>("listView");
    ASSERT_TRUE(list);
    QModelIndex entry;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
            // The file name role gives the name as it is on disk, so the match does not depend on
            // how the entry is displayed.
            if (index.data(QFileSystemModel::FileNameRole).toString() == name) entry = index;
        }
        return entry.isValid();
    }));
    list->setFocus();
    // Replacing the selection leaves this file as the only one that the Delete key can concern.
    list->selectionModel()->select(entry,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->setCurrentIndex(entry);
    dialog->activateWindow();
    // Key handling depends on the focus, which the list has only while its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(list, Qt::Key_Delete);
    // The list still holds the question about saving, so the one about deleting is the second.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.last().contains(shown)) << asked.last().toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath(name))) << "answered no, the file stays";
    dialog->close();
}

// Opened right to left at Qt's own size, the sidebar cut the beginning of a folder's name and the
// details elided every date; the program's dialog shows both whole.
TEST(FileDialogs, TheSidebarAndTheDetailsShowTheirTextsWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The name is long so that a sidebar of ordinary width would be likely to cut it.
    const QString home = folder.filePath("a-home-folder-with-a-long-name");
    ASSERT_TRUE(QDir().mkpath(home));
    // The details view needs at least one entry, because its columns are measured on row 0 below.
    QFile file(home + "/notes.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The sidebar names the home folder.
    const QByteArray ownHome = qgetenv("HOME");
    // HOME points to the test folder only while the dialog is built and is put back at once, so
    // later code does not see the changed value.
    qputenv("HOME", home.toUtf8());
    QWidget owner;
    owner.setLayoutDirection(Qt::RightToLeft);
    QFileDialog* dialog = makeFileDialog(&owner, "Pick", home, QString());
    qputenv("HOME", ownHome);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    auto* sidebar = dialog->findChild<QListView*>("sidebar");
    ASSERT_TRUE(sidebar);
    // A minimum number of rows keeps the loop below from passing on an empty sidebar.
    ASSERT_GE(sidebar->model()->rowCount(), 2);
    for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
        const QModelIndex index = sidebar->model()->index(row, 0);
        // The viewport is measured, not the widget, because frame and scroll bar take up room that
        // the text cannot use.
        EXPECT_GE(sidebar->viewport()->width(), sidebar->sizeHintForIndex(index).width())
            << index.data().toString().toStdString();
    }
    auto* details = dialog->findChild<QTreeView*>("treeView");
    ASSERT_TRUE(details);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) > 0; }));
    // Gives the event loop some more time after the first row arrives, so that the columns can
    // take their final widths.
    QTest::qWait(100);
    QStyleOptionViewItem option;
    option.initFrom(details);
    // Starts at column 1, so the name column is left out and only the details beside it are
    // checked.
    for (int column = 1; column < details->header()->count(); ++column) {
        const QModelIndex index = details->model()->index(0, column, details->rootIndex());
        // The width needed comes from the delegate that draws the cell, with the view's own font
        // and style in the option, so it can be compared directly with the column's width.
        const int needed = details->itemDelegateForIndex(index)->sizeHint(option, index).width();
        EXPECT_GE(details->columnWidth(column), needed) << index.data().toString().toStdString();
    }
    dialog->close();
}

}  // namespace
