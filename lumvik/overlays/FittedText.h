#pragma once
// Text wrapped into a box for the overlays: lines break between words, and inside a word too long
// for a line; when the box (or the line count) runs out, the last visible line ends in an
// ellipsis. Pure; any thread.

#include <QFont>
#include <QSizeF>
#include <QStringList>
#include <limits>

namespace lumvik {

struct FittedText {
    QStringList lines;
    QSizeF size;             // the widest line's width, the lines' height
    bool truncated = false;  // text was left out
};

FittedText fitText(const QString& text, const QFont& font, const QSizeF& box,
                   int maxLines = std::numeric_limits<int>::max());

}  // namespace lumvik
