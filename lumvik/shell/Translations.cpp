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

// The Arabic table turns the layout right to left through Qt's own key.
[[maybe_unused]] const char* const layoutDirectionKey =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

bool installTranslations(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QStringLiteral(":/i18n");
    // A language without a table gets the English texts, never the raw keys.
    if (!translator->load(locale, QStringLiteral("lumvik"), QStringLiteral("_"), folder) &&
        !translator->load(QStringLiteral("lumvik_en"), folder)) {
        delete translator;
        return false;
    }
    removeTranslations();
    installed = translator;
    return QCoreApplication::installTranslator(translator);
}

}  // namespace lumvik
