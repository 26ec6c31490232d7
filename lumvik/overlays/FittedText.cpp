#include "lumvik/overlays/FittedText.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace lumvik {

namespace {

bool opensIsolate(QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2068; }
constexpr char16_t closeIsolate = 0x2069;

// A line drawn on its own is a paragraph of its own: an isolate (a name or path set into a
// sentence) that a break cuts in two is closed at the line's end and opened again on the next,
// so that each part keeps its direction. open carries the isolates left open from line to line.
QString balanceIsolates(const QString& line, QString& open) {
    QString balanced = open + line;
    for (const QChar c : line) {
        if (opensIsolate(c))
            open += c;
        else if (c == closeIsolate && !open.isEmpty())
            open.chop(1);
    }
    return balanced + QString(open.size(), QChar(closeIsolate));
}

}  // namespace

FittedText fitText(const QString& text, const QFont& font, const QSizeF& box, int maxLines) {
    FittedText fitted;
    if (text.isEmpty() || box.width() <= 0 || maxLines <= 0) return fitted;
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    double width = 0;
    QString openIsolates;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        const bool roomForAnother = fitted.lines.size() + 1 < maxLines &&
                                    height + 2 * line.height() <= box.height() + 0.5;
        const bool last = line.textStart() + line.textLength() >= text.size();
        QString shown;
        if (roomForAnother || last) {
            shown = text.mid(line.textStart(), line.textLength());
            while (shown.endsWith(QLatin1Char('\n')) || shown.endsWith(QLatin1Char(' ')))
                shown.chop(1);
        } else {
            // The rest of the text on this one line, cut with an ellipsis.
            const QString rest = text.mid(line.textStart()).simplified();
            shown = metrics.elidedText(rest, Qt::ElideRight, box.width());
            fitted.truncated = true;
        }
        shown = balanceIsolates(shown, openIsolates);
        // Even one line is shown in a box lower than a line.
        fitted.lines << shown;
        height += line.height();
        width = std::max(width, metrics.horizontalAdvance(shown));
        if (fitted.truncated) break;
    }
    layout.endLayout();
    fitted.size = QSizeF(std::min(std::ceil(width), box.width()), std::ceil(height));
    return fitted;
}

}  // namespace lumvik
