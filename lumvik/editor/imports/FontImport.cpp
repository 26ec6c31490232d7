/*
 * Checks a font file before copying it and reports a failure as a line of text in the result.
 */
#include "lumvik/editor/imports/FontImport.h"

#include <QCoreApplication>

#include "lumvik/editor/imports/ImportRules.h"
#include "lumvik/global/Global.h"

namespace lumvik {

bool isLoadableFont(const QString& path) {
    QByteArray data;
    // An empty answer counts as success; the bytes read are dropped.
    return Global::readFontFile(path, &data).isEmpty();
}

FontImportResult copyFontToDocuments(const QString& path) {
    if (!isLoadableFont(path))
        return {{}, QCoreApplication::translate("Imports", "the file is not a font")};
    // Reached only by a loadable font, so a refused file leaves no copy behind.
    const QString name = Global::timestamp() + fontExtension(path);
    if (!Global::copyFile(path, Global::documentsPath(name)))
        return {{}, QCoreApplication::translate("Imports", "the font could not be copied")};
    return {name, {}};
}

}  // namespace lumvik
