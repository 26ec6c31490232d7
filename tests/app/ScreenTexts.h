#pragma once
// What a person can read on a screen, gathered from its widgets, and the check that each such
// text is an entry of the installed language's string table.

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace lumvik::testing {

// The texts of root's visible widgets and of the windows they opened: labels, buttons, tool
// tips, placeholders, tabs, message boxes, window titles and the rows of item views.
QStringList visibleTexts(QWidget* root);

// The translations of one table (a Qt .ts file). A text belongs to it when it equals one of them,
// or matches one whose "%1" places stand for any text.
class StringTable {
  public:
    explicit StringTable(const QString& tsFile);
    bool isEmpty() const { return texts_.isEmpty(); }
    // Keys (context and source) whose translation is missing or left unfinished.
    QStringList unfinished() const { return unfinished_; }
    bool contains(const QString& shown) const;
    // The texts among shown made from an entry whose places ("%1") hold Latin letters outside a
    // direction isolate: a name or a path set into a right-to-left sentence without one.
    QStringList unisolatedPlaces(const QStringList& shown) const;

  private:
    QHash<QString, bool> texts_;
    std::vector<QRegularExpression> patterns_;
    QStringList unfinished_;
};

// The texts root's visible widgets draw themselves (with QPainter::drawText) that need an entry and
// have none in table. Each widget is painted alone onto a device that keeps the text it is given;
// the lines one drawing gives in a row count as one text, or else each line as one. What people
// type is left out, and known names as below.
QStringList paintedTextsWithoutEntry(QWidget* root, const StringTable& table,
                                     const QStringList& names = {});

// The lines root's visible widgets draw that show a path backwards: a path laid out right to left
// without an isolate reads with its leading "/" at the right end ("home/user/").
QStringList reversedPaths(QWidget* root);

// The buttons among root's visible widgets whose label is drawn within margin of their left or
// right edge, or past it: each as "text (left to right of width)".
QStringList clippedButtonLabels(QWidget* root, int margin);

// The texts among shown that need an entry (they hold a letter and are more than one glyph)
// and have none in table; known names the screens show as they are (files, fonts) are left out.
QStringList textsWithoutEntry(const QStringList& shown, const StringTable& table,
                              const QStringList& names = {});

}  // namespace lumvik::testing
