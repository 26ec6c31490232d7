/*
 * Cuts a link into scheme, host, path and query by hand, using QUrl only to decide whether the
 * text is acceptable. Each cut leaves the rest of the text for the next, so their order matters.
 * Path and query stay encoded until pathSegments and queryValue have split them, which keeps an
 * encoded separator such as %2F or %26 inside its segment or value.
 */
#include "lumvik/player/UrlText.h"

#include <QRegularExpression>
#include <QUrl>

namespace lumvik::player {

namespace {
QString decoded(const QString& text) {
    return QUrl::fromPercentEncoding(text.toUtf8());
}
}  // namespace

std::optional<UrlText> UrlText::parse(const QString& text, bool strict) {
    if (text.isEmpty() || !QUrl(text, strict ? QUrl::StrictMode : QUrl::TolerantMode).isValid())
        return std::nullopt;
    UrlText url;
    QString rest = text;
    static const QRegularExpression schemeForm(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    if (const auto match = schemeForm.match(rest); match.hasMatch()) {
        url.scheme = match.captured(1);
        rest = rest.mid(match.capturedLength());
    }
    // The fragment must go before the query is sought: in "/a#b?c" the question mark belongs to
    // the fragment.
    if (const qsizetype hash = rest.indexOf(QLatin1Char('#')); hash >= 0) rest.truncate(hash);
    if (const qsizetype question = rest.indexOf(QLatin1Char('?')); question >= 0) {
        url.query = rest.mid(question + 1);
        rest.truncate(question);
    }
    if (rest.startsWith(QLatin1String("//"))) {
        rest = rest.mid(2);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        QString authority = slash >= 0 ? rest.left(slash) : rest;
        rest = slash >= 0 ? rest.mid(slash) : QString();
        // User information ends at the last @, then the port goes: "user@Host:80" leaves "Host",
        // and "[::1]:80" leaves "[::1]".
        if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0)
            authority = authority.mid(at + 1);
        static const QRegularExpression port(QStringLiteral(":[0-9]*$"));
        if (!authority.startsWith(QLatin1Char('[')) || authority.contains(QLatin1String("]:")))
            authority.remove(port);
        url.host = decoded(authority);
    }
    url.path = rest;
    return url;
}

QStringList UrlText::pathSegments() const {
    QStringList segments;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segments << decoded(part);
    return segments;
}

std::optional<QString> UrlText::queryValue(const QString& name) const {
    if (!query) return std::nullopt;
    for (const QString& item : query->split(QLatin1Char('&'))) {
        // Only the first = separates name from value: "a=b=c" gives a the value "b=c".
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        const QString itemName = decoded(equals >= 0 ? item.left(equals) : item);
        if (itemName != name) continue;
        if (equals < 0) return std::nullopt;  // the first item of the name decides
        return decoded(item.mid(equals + 1));
    }
    return std::nullopt;
}

}  // namespace lumvik::player
