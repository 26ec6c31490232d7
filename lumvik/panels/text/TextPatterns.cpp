/*
 * Holds the pattern names in one list built on first use, and leaves finding an image to
 * textPatternPath().
 */
#include "lumvik/panels/text/TextPatterns.h"

#include "lumvik/text/TextPattern.h"

namespace lumvik {

const QStringList& TextPatterns::names() {
    // "pattern2" stands at indexes 2 and 7, so a name alone does not identify a row.
    static const QStringList list{QStringLiteral("pattern0.png"), QStringLiteral("pattern1"),
                                  QStringLiteral("pattern2"),     QStringLiteral("pattern6"),
                                  QStringLiteral("pattern3"),     QStringLiteral("pattern4"),
                                  QStringLiteral("pattern5"),     QStringLiteral("pattern2")};
    return list;
}

std::optional<QString> TextPatterns::imagePath(const QString& name) {
    return textPatternPath(name);
}

}  // namespace lumvik
