/*
 * Looks a pattern name up afresh on each call, keeping no result between calls.
 */
#include "lumvik/text/TextPattern.h"

#include "lumvik/global/Global.h"
#include "platform/foundation/RegularFile.h"

namespace lumvik {

std::optional<QString> textPatternPath(const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    for (const QString& type : {QString(), QStringLiteral("png")}) {
        const std::optional<QString> path = Global::resourcePath(name, type);
        // A path that is no regular file, such as a directory, doesn't end the search.
        if (path && platform::isRegularFile(*path)) return path;
    }
    return std::nullopt;
}

}  // namespace lumvik
