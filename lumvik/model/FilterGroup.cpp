/*
 * Flattens a layer's two record lists into one stored list and splits it again by filter name.
 * Order within each list survives the round trip, but how the two kinds were interleaved does not,
 * since background records are written last.
 */
#include "lumvik/model/FilterGroup.h"

namespace lumvik {

DictionaryList FilterGroup::toDictionaries() const {
    DictionaryList list;
    list.reserve(baseArray.size() + baseBGArray.size());
    for (const auto& record : baseArray) list.append(record->toDictionary());
    for (const auto& record : baseBGArray) list.append(record->toDictionary());
    return list;
}

void FilterGroup::fromDictionaries(const DictionaryList& list) {
    baseArray.clear();
    baseBGArray.clear();
    for (const QVariant& value : list) {
        if (value.typeId() != QMetaType::QVariantMap) continue;
        auto record = FilterInfo::initWithDictionary(value.toMap());
        if (record->filterName.startsWith(QLatin1String("BGColorShow"), Qt::CaseSensitive))
            baseBGArray.append(record);
        else
            baseArray.append(record);
    }
}

}  // namespace lumvik
