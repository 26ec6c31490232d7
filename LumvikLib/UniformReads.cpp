/*
 * Finds reads by matching words, not by parsing: what is left after the cuts counts as read
 * wherever a given name appears, even as a local variable.
 */
#include "LumvikLib/UniformReads.h"

#include <QRegularExpression>

namespace lumvik {

QSet<QString> uniformNamesRead(const QByteArray& source, const QSet<QString>& names) {
    QString code = QString::fromUtf8(source);
    static const QRegularExpression comments(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // Comments go before blocks: a "}" inside one would end the block pattern early and leave
    // member declarations counted as reads.
    code.remove(comments);
    // "layout(std140) uniform Name { members };" declares; it reads nothing.
    static const QRegularExpression blocks(QStringLiteral(R"(\buniform\s+\w+\s*\{[^}]*\})"));
    code.remove(blocks);

    QSet<QString> read;
    static const QRegularExpression words(QStringLiteral(R"(\b[A-Za-z_]\w*\b)"));
    for (auto it = words.globalMatch(code); it.hasNext();) {
        const QString word = it.next().captured();
        if (names.contains(word)) read.insert(word);
    }
    return read;
}

}  // namespace lumvik
