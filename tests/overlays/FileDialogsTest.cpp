// Qt's file dialog as the program shows it: names drawn isolated in their own direction, while the
// filter still filters and a chosen file comes back as its plain path.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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

}  // namespace
