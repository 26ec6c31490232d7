#include "lumvik/shell/Translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace lumvik {

namespace {
QTranslator* installed = nullptr;
}

void removeTranslations() {
    if (!installed) return;
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
}

bool installTranslations(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("lumvik"), QStringLiteral("_"),
                          QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    removeTranslations();
    installed = translator;
    return QCoreApplication::installTranslator(translator);
}

}  // namespace lumvik
