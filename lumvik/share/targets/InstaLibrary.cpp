/*
 * Joins a link prefix and an encoded name: "my clip (2).mov" becomes "my%20clip%20%282%29.mov"; an
 * empty name gives an invalid link.
 */
#include "lumvik/share/targets/InstaLibrary.h"

namespace lumvik {

QUrl InstaLibrary::link(const QString& libraryUrl, const QString& identifier) {
    if (identifier.isEmpty()) return {};
    const QString text = libraryUrl + QString::fromLatin1(QUrl::toPercentEncoding(identifier));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return {};
    return url;
}

}  // namespace lumvik
