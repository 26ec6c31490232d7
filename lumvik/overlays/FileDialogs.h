#pragma once
// Qt's own file dialog (the same on every desktop, in the interface's language) set up so that
// file names and paths read in their own direction in a right-to-left interface: each name in its
// lists is isolated, and so are the patterns of its file type filter and the name in its own
// questions (whether to replace a file, whether to delete one). GUI thread.

#include <QStringList>
#include <QStyledItemDelegate>

class QFileDialog;

namespace lumvik {

// Draws each item's text isolated in the direction of its own first strong letter; the model's
// data stays as it is (the dialog reads the chosen names from it).
class OwnDirectionDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

// "Description (*.a *.b)" with the parenthesised patterns isolated left to right. The isolate is
// left open to the end of the line: Qt reads the patterns from a filter ending in ")".
QString fileFilter(const QString& description, const QStringList& patterns);

// sentence with each of names isolated where it stands bare (longest names first; one already
// inside an isolate is left as it is).
QString isolateNames(const QString& sentence, QStringList names);

// A dialog of Qt's own, not the desktop's, deleted on close, whose lists draw names in their own
// direction.
QFileDialog* makeFileDialog(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter);

}  // namespace lumvik
