#pragma once
// Interface texts whose keys are held as strings (catalogue names, tool titles): the keys are
// marked for the string tables with QT_TRANSLATE_NOOP where they are written, and looked up here
// where they are shown. The key itself when no table has it.

#include <QCoreApplication>
#include <QString>

#include "platform/foundation/Isolated.h"

namespace lumvik {

inline QString interfaceText(const char* context, const QString& key) {
    return QCoreApplication::translate(context, key.toUtf8().constData());
}

// The category names of the shipped catalogues (templates, stickers, styles, animations).
inline QString catalogueText(const QString& key) {
    return interfaceText("Catalogue", key);
}

// A user's or a file's text inside a translated sentence, isolated in its own direction.
using platform::isolated;

}  // namespace lumvik
