#include "bench/CatalogueCommand.h"

#include "bench/Command.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik::bench {

int runCatalogue(const QStringList&) {
    const SharedManager manager;
    for (const SharedManager::CatalogueSize& size : manager.catalogueSizes())
        printFigure(size.key, QString::number(size.entries));
    // An AppData without a single catalogue list is as useless as a missing one.
    const bool any = manager.lostCatalogues().size() < SharedManager::catalogueKeys().size();
    return manager.catalogueRead() && any ? kExitOk : kExitFailed;
}

}  // namespace lumvik::bench
