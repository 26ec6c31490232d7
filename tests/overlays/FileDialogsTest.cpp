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
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "lumvik/overlays/FileDialogs.h"

using namespace lumvik;

namespace {

TEST(FileDialogs, NamesReadInTheirOwnDirectionAndAChoiceIsThePlainPath) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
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
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->nameFilters(), (QStringList{"*.mov", "*.MOV"}));

    auto* list = dialog->findChild<QListView*>("listView");
    ASSERT_TRUE(list);
    QModelIndex movie;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
            if (index.data().toString().endsWith(".mov")) movie = index;
        }
        return movie.isValid();
    }));
    auto* delegate = qobject_cast<QStyledItemDelegate*>(list->itemDelegateForIndex(movie));
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->displayText(movie.data(), QLocale()),
              QChar(0x2068) + QString("2026-12-16-15-27-52.017.mov") + QChar(0x2069));

    QTest::keyClicks(dialog->findChild<QLineEdit*>("fileNameEdit"), "2026-12-16-15-27-52.017.mov");
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_TRUE(buttons);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    ASSERT_TRUE(open);
    ASSERT_TRUE(QTest::qWaitFor([&] { return open->isEnabled(); }));
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(chosen, folder.filePath("2026-12-16-15-27-52.017.mov"));
}

// Opened right to left at Qt's own size, the sidebar cut the beginning of a folder's name and the
// details elided every date; the program's dialog shows both whole.
TEST(FileDialogs, TheSidebarAndTheDetailsShowTheirTextsWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString home = folder.filePath("a-home-folder-with-a-long-name");
    ASSERT_TRUE(QDir().mkpath(home));
    QFile file(home + "/notes.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The sidebar names the home folder.
    const QByteArray ownHome = qgetenv("HOME");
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
    ASSERT_GE(sidebar->model()->rowCount(), 2);
    for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
        const QModelIndex index = sidebar->model()->index(row, 0);
        EXPECT_GE(sidebar->viewport()->width(), sidebar->sizeHintForIndex(index).width())
            << index.data().toString().toStdString();
    }
    auto* details = dialog->findChild<QTreeView*>("treeView");
    ASSERT_TRUE(details);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) > 0; }));
    QTest::qWait(100);
    QStyleOptionViewItem option;
    option.initFrom(details);
    for (int column = 1; column < details->header()->count(); ++column) {
        const QModelIndex index = details->model()->index(0, column, details->rootIndex());
        const int needed = details->itemDelegateForIndex(index)->sizeHint(option, index).width();
        EXPECT_GE(details->columnWidth(column), needed) << index.data().toString().toStdString();
    }
    dialog->close();
}

}  // namespace
