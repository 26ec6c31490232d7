#include "lumvik/overlays/FileDialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTreeView>
#include <algorithm>

#include "platform/foundation/Isolated.h"

namespace lumvik {

QString OwnDirectionDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    const QString text = QStyledItemDelegate::displayText(value, locale);
    return text.isEmpty() ? text : platform::isolated(text);
}

namespace {

// QComboBox keeps the making of its style option to itself and its subclasses.
struct ComboOption : QComboBox {
    using QComboBox::initStyleOption;
};

// Draws the "Look in" box as Qt's file dialog does, its path isolated: right to left, a bare path
// would read with its leading "/" at the right end.
class IsolatedPathBox : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo || event->type() != QEvent::Paint) return false;
        QStylePainter painter(combo);
        painter.setPen(combo->palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        (combo->*(&ComboOption::initStyleOption))(&option);
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        const int room = field.width() - option.iconSize.width() - 4;
        option.currentText = platform::isolated(
            option.fontMetrics.elidedText(option.currentText, Qt::ElideMiddle, room));
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return true;
    }
};

// Qt opens its dialog too narrow for its own lists: the sidebar cuts a folder's name (right to
// left, its beginning) and the details elide every date. The dialog opens wide enough for both,
// within its screen, and sizes the details' columns to what they show once a folder is read.
void fitToNames(QFileDialog& dialog) {
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!sidebar || !splitter || !details || !model) return;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, details, [details] {
        for (int column = 1; column < details->header()->count(); ++column)
            details->resizeColumnToContents(column);
    });
    const QScreen* screen =
        dialog.parentWidget() ? dialog.parentWidget()->screen() : dialog.screen();
    const QSize room = screen ? screen->availableSize() : QSize(1024, 700);
    dialog.resize(std::min(860, room.width() * 9 / 10), std::min(520, room.height() * 85 / 100));
    const int side = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() +
                     sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A very long name still leaves the details most of the room.
    const int shown = std::min(side, dialog.width() / 3);
    splitter->setSizes({shown, dialog.width() - shown});
}

// Qt's own questions about a file (replace it? delete it?) set its bare name into a translated
// sentence: right to left, "2026-12-17.mov" would read "mov.2026-12-17". The file dialog's
// questions are its children; each one's names are isolated as it is polished, before it shows.
class IsolatedQuestionNames : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ChildPolished) return false;
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child());
        if (!dialog || !box) return false;
        // The typed or chosen name (the question about replacing it) and the entries selected
        // in the lists (the question about deleting them).
        QStringList names;
        for (const QString& path : dialog->selectedFiles()) names << QFileInfo(path).fileName();
        if (auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            list && list->selectionModel())
            for (const QModelIndex& index : list->selectionModel()->selectedRows())
                names << index.data(QFileSystemModel::FileNameRole).toString();
        box->setText(isolateNames(box->text(), names));
        return false;
    }
};

}  // namespace

QString isolateNames(const QString& sentence, QStringList names) {
    names.removeAll(QString());
    names.removeDuplicates();
    if (names.isEmpty()) return sentence;
    // The longest first, so that "a.mov.part" is not taken for "a.mov" and a tail.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList alternatives;
    for (const QString& name : names) alternatives << QRegularExpression::escape(name);
    const QRegularExpression any(alternatives.join(QLatin1Char('|')));
    QString result;
    qsizetype done = 0;
    for (auto it = any.globalMatch(sentence); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype at = match.capturedStart();
        const bool already =
            at > 0 && sentence[at - 1].unicode() >= 0x2066 && sentence[at - 1].unicode() <= 0x2068;
        result += sentence.mid(done, at - done);
        result += already ? match.captured() : platform::isolated(match.captured());
        done = match.capturedEnd();
    }
    return result + sentence.mid(done);
}

QString fileFilter(const QString& description, const QStringList& patterns) {
    return description + QLatin1Char(' ') + QChar(0x2066) + QLatin1Char('(') +
           patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QFileDialog* makeFileDialog(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter) {
    auto* dialog = new QFileDialog(parent, title, folder, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    for (const char* name : {"listView", "treeView"})
        if (auto* view = dialog->findChild<QAbstractItemView*>(QLatin1String(name)))
            view->setItemDelegate(new OwnDirectionDelegate(view));
    if (auto* lookIn = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"))) {
        lookIn->installEventFilter(new IsolatedPathBox(lookIn));
        lookIn->setItemDelegate(new OwnDirectionDelegate(lookIn));
    }
    fitToNames(*dialog);
    dialog->installEventFilter(new IsolatedQuestionNames(dialog));
    return dialog;
}

}  // namespace lumvik
