/*
 * Checks a text by its form first, then by its range: 9223372036854775808 has the right form but
 * exceeds qint64 and gives none.
 */
#include "lumvik/player/TextValues.h"

#include <QRegularExpression>

namespace lumvik::player {

std::optional<qint64> wholeInteger(const std::optional<QString>& text) {
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]+$"));
    if (!text || !form.match(*text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace lumvik::player
