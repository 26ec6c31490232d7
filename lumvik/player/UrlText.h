#pragma once
// Reads the parts of a link from its text as written: unlike QUrl it keeps the letter case of the
// host, which the page's event names and the link rules compare exactly. Any thread.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace lumvik::player {

struct UrlText {
    std::optional<QString> scheme;
    std::optional<QString> host;   // present when the text has an authority ("//...")
    QString path;                  // still percent-encoded
    std::optional<QString> query;  // the text after "?", up to "#"

    // Splits text; none when QUrl does not accept it as a URL (in strict mode when strict).
    static std::optional<UrlText> parse(const QString& text, bool strict = true);

    // The path's non-empty segments between slashes, percent-decoded.
    QStringList pathSegments() const;

    // The value of the first query item of that exact name: none when there is no such item or it
    // is written without "=". Percent-decoded.
    std::optional<QString> queryValue(const QString& name) const;
};

}  // namespace lumvik::player
