#pragma once
// Helpers for reading one catalogue of the shipped "AppData": a catalogue is a list whose entries
// are read one by one; an entry of another shape is skipped and counted, so that one bad entry
// never empties a catalogue and never stops the program. Pure functions, safe on any thread.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

#include "lumvik/storedform/DictionaryForm.h"

namespace lumvik {

// The entry as a dictionary, when it is one.
inline std::optional<Dictionary> entryDictionary(const QVariant& entry) {
    if (entry.typeId() != QMetaType::QVariantMap) return std::nullopt;
    return entry.toMap();
}

// The value under key when it is a list whose every element is a text.
std::optional<QStringList> dictTextList(const Dictionary& dict, const QString& key);

// One line saying that `skipped` of `total` entries were left out; empty when none were.
QString skippedEntriesProblem(qsizetype skipped, qsizetype total);

// One line saying that `held` of `total` entries keep their places but cannot be used; empty
// when none do.
QString heldEntriesProblem(qsizetype held, qsizetype total);

// The items that read() makes of the elements of value, in order. read returns nullopt for an
// element of another shape: hold(element) stands in its place when hold gives an item, so that the
// entries after it keep their indices, and the element is skipped otherwise. *problem (when
// given) is set to one line when value is not a list or when elements were skipped or held, and
// left alone otherwise.
template <typename Item, typename Read, typename Hold>
QList<Item> readCatalogueEntries(const QVariant& value, Read read, Hold hold, QString* problem) {
    QList<Item> items;
    if (value.typeId() != QMetaType::QVariantList) {
        if (problem) *problem = QStringLiteral("it is not a list, so the catalogue is empty");
        return items;
    }
    const QVariantList list = value.toList();
    items.reserve(list.size());
    qsizetype skipped = 0, held = 0;
    for (const QVariant& element : list) {
        if (std::optional<Item> item = read(element)) {
            items.append(std::move(*item));
        } else if (std::optional<Item> place = hold(element)) {
            items.append(std::move(*place));
            ++held;
        } else {
            ++skipped;
        }
    }
    if (problem && (skipped > 0 || held > 0))
        *problem = skipped > 0 ? skippedEntriesProblem(skipped, list.size())
                               : heldEntriesProblem(held, list.size());
    return items;
}

template <typename Item, typename Read>
QList<Item> readCatalogueEntries(const QVariant& value, Read read, QString* problem) {
    return readCatalogueEntries<Item>(
        value, read, [](const QVariant&) -> std::optional<Item> { return std::nullopt; },
        problem);
}

// readCatalogueEntries for a list of dictionaries, each made by Item::initWithDictionary, which
// returns the item, or nullopt for an entry that lacks a required key.
template <typename Item>
QList<Item> readDictionaryEntries(const QVariant& value, QString* problem) {
    return readCatalogueEntries<Item>(
        value,
        [](const QVariant& element) -> std::optional<Item> {
            const std::optional<Dictionary> entry = entryDictionary(element);
            if (!entry) return std::nullopt;
            return Item::initWithDictionary(*entry);
        },
        problem);
}

}  // namespace lumvik
