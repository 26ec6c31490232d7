#include "bench/CatalogueCommand.h"

#include "bench/Command.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik::bench {

int runCatalogue(const QStringList&) {
    const SharedManager manager;
    for (const SharedManager::CatalogueSize& size : manager.catalogueSizes())
        printFigure(size.key, QString::number(size.entries));
    return manager.catalogueRead() ? kExitOk : kExitFailed;
}

}  // namespace lumvik::bench
