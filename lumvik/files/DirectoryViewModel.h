#pragma once
// What a directory screen is made from: the loaded folder, the file types, the options, and
// whether it carries the finish button (only the browser's first screen does). GUI thread.

#include <QCoreApplication>
#include <memory>

#include "lumvik/files/Configuration.h"
#include "lumvik/files/FileSpecifications.h"
#include "lumvik/files/Item.h"
#include "lumvik/files/Paths.h"

namespace lumvik::files {

struct DirectoryViewModel {
    bool finishButtonHidden = true;
    QUrl url;
    LoadedItem item;
    std::shared_ptr<const FileSpecifications> fileSpecifications;
    Configuration configuration;

    // "Cancel" when something may be chosen, else "Done".
    QString finishButtonTitle() const {
        const auto& a = configuration.actionsConfiguration;
        return a.canChooseFiles || a.canChooseDirectories
                   ? QCoreApplication::translate("FolderBrowser", "Cancel")
                   : QCoreApplication::translate("FolderBrowser", "Done");
    }
};

}  // namespace lumvik::files
