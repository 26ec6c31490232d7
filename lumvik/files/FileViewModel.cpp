/*
 * Builds the localised rows of a file's information screen once, at construction, from the
 * attributes the loaded item carries, so later changes to the file do not reach an existing model.
 */
#include "lumvik/files/FileViewModel.h"

#include <QCoreApplication>
#include <QLocale>

#include "lumvik/files/DateTexts.h"
#include "lumvik/files/Paths.h"

namespace lumvik::files {

QString attributeLabel(FileAttributeKey key) {
    switch (key) {
        case FileAttributeKey::size:
            return QCoreApplication::translate("FolderBrowser", "Size");
        case FileAttributeKey::creationDate:
            return QCoreApplication::translate("FolderBrowser", "Created");
        case FileAttributeKey::modificationDate:
            return QCoreApplication::translate("FolderBrowser", "Modified");
        case FileAttributeKey::type:
            return QCoreApplication::translate("FolderBrowser", "Kind");
    }
    return {};
}

QString byteCountText(qint64 bytes) {
    // SI units count in thousands, with one decimal: 12345 bytes become "12.3 kB" in an English
    // locale.
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// title_ is declared before item_, so it is initialised first and reads item.url before the move;
// swapping the two members would break that.
FileViewModel::FileViewModel(LoadedItem item, ProviderPtr typeProvider)
    : title_(lastPathComponent(item.url)),
      item_(std::move(item)),
      typeProvider_(std::move(typeProvider)) {
    const FileAttributes& a = item_.attributes;
    // This row is present even without a known size and then shows zero; a date row appears only
    // when its date is there.
    items_.push_back({attributeLabel(FileAttributeKey::size), byteCountText(a.size.value_or(0))});
    if (a.creationDate)
        items_.push_back(
            {attributeLabel(FileAttributeKey::creationDate), mediumDateTimeText(*a.creationDate)});
    if (a.modificationDate)
        items_.push_back({attributeLabel(FileAttributeKey::modificationDate),
                          mediumDateTimeText(*a.modificationDate)});
}

}  // namespace lumvik::files
