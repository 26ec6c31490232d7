#pragma once
// A layer's two filter lists: the background records of a text layer (names starting with
// "BGColorShow") and every other record, in template order.

#include <QList>

#include "lumvik/model/FilterInfo.h"

namespace lumvik {

class FilterGroup {
  public:
    QList<FilterInfoPtr> baseBGArray;
    QList<FilterInfoPtr> baseArray;

    // Every record of baseArray, then every record of baseBGArray.
    DictionaryList toDictionaries() const;
    // Replaces both lists with records read from maps (elements that are not maps are skipped).
    void fromDictionaries(const DictionaryList& list);
};

}  // namespace lumvik
