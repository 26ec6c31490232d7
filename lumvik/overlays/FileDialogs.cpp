#include "lumvik/overlays/FileDialogs.h"

#include <QAbstractItemView>
#include <QFileDialog>

#include "platform/foundation/Isolated.h"

namespace lumvik {

QString OwnDirectionDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    const QString text = QStyledItemDelegate::displayText(value, locale);
    return text.isEmpty() ? text : platform::isolated(text);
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
    return dialog;
}

}  // namespace lumvik
