/*
 * Checks lists of texts strictly and words the one-line reports about catalogue entries that were
 * skipped or held in place.
 */
#include "lumvik/store/CatalogueReading.h"

namespace lumvik {

// One element that is not a text rejects the whole list, while an empty list is valid and gives an
// empty result.
std::optional<QStringList> dictTextList(const Dictionary& dict, const QString& key) {
    const auto it = dict.constFind(key);
    if (it == dict.constEnd() || it->typeId() != QMetaType::QVariantList) return std::nullopt;
    const QVariantList list = it->toList();
    QStringList texts;
    texts.reserve(list.size());
    for (const QVariant& value : list) {
        if (value.typeId() != QMetaType::QString) return std::nullopt;
        texts.append(value.toString());
    }
    return texts;
}

// Counts of 2 and 10 give a line starting "2 of 10 entries"; zero or less gives an empty text.
QString skippedEntriesProblem(qsizetype skipped, qsizetype total) {
    if (skipped <= 0) return {};
    return QStringLiteral("%1 of %2 entries are not of the catalogue's shape and were left out")
        .arg(skipped)
        .arg(total);
}

QString heldEntriesProblem(qsizetype held, qsizetype total) {
    if (held <= 0) return {};
    return QStringLiteral(
               "%1 of %2 entries are not of the catalogue's shape; they keep their places, so the "
               "entries after them keep their numbers, but cannot be used")
        .arg(held)
        .arg(total);
}

}  // namespace lumvik
