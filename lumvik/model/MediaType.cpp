/*
 * Turns layer kinds into their saved names and back through one table indexed by the enum's value,
 * so the table's order must follow the enum's.
 */
#include "lumvik/model/MediaType.h"

#include <array>

namespace lumvik {
namespace {

const std::array<QString, 7>& names() {
    static const std::array<QString, 7> all = {QStringLiteral("bg"),   QStringLiteral("overlay"),
                                               QStringLiteral("mask"), QStringLiteral("margin"),
                                               QStringLiteral("text"), QStringLiteral("sticker"),
                                               QStringLiteral("music")};
    return all;
}

}  // namespace

QString toString(MediaType type) {
    return names()[size_t(type)];
}

MediaType mediaTypeFromString(const QString& name) {
    // The match is case-sensitive: "Music" fits no entry and becomes text.
    for (size_t i = 0; i < names().size(); ++i)
        if (names()[i] == name) return MediaType(i);
    return MediaType::text;
}

}  // namespace lumvik
