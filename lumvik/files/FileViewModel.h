#pragma once
// The texts of a file's information screen: its name and the rows "Size", "Created" and
// "Modified" from the attributes read when the item was loaded. GUI thread.

#include <QString>
#include <vector>

#include "lumvik/files/FileSpecifications.h"
#include "lumvik/files/Item.h"

namespace lumvik::files {

struct FileAttributeViewModel {
    QString attributeName;
    QString attributeValue;
};

enum class FileAttributeKey { size, creationDate, modificationDate, type };

// "Size", "Created", "Modified" or "Kind", localised.
QString attributeLabel(FileAttributeKey key);
// The byte count as the platform writes it ("12.3 kB").
QString byteCountText(qint64 bytes);

class FileViewModel {
  public:
    FileViewModel(LoadedItem item, ProviderPtr typeProvider);

    const QString& title() const { return title_; }
    const LoadedItem& item() const { return item_; }
    const ProviderPtr& typeProvider() const { return typeProvider_; }
    const std::vector<FileAttributeViewModel>& items() const { return items_; }

  private:
    QString title_;
    LoadedItem item_;
    ProviderPtr typeProvider_;
    std::vector<FileAttributeViewModel> items_;
};

}  // namespace lumvik::files
