#include "lumvik/shell/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lumvik {

namespace {
QTranslator* installed = nullptr;
// Qt's own texts (its file dialogs, message box buttons, context menus) in the same language.
QTranslator* qtInstalled = nullptr;

void drop(QTranslator*& translator) {
    if (!translator) return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}
}  // namespace

void removeTranslations() {
    drop(installed);
    drop(qtInstalled);
}

// The Arabic table turns the layout right to left through Qt's own key.
[[maybe_unused]] const char* const layoutDirectionKey =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

// The kinds the file dialog's Type column names come from QAbstractFileIconProvider, which Qt
// 6.4's own Arabic table lacks (it has the words under QFileDialog only): the program's tables
// give them where the column asks.
[[maybe_unused]] const char* const fileTypeWords[] = {
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Unknown")};
[[maybe_unused]] const char* const folderTypeWord[2] =
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms");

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
    // Qt's table only for a language the program has a table of (English needs none): Qt's
    // texts then never speak another language than the program's.
    if (QLocale(translator->language()).language() != QLocale::English) {
        auto* qt = new QTranslator(QCoreApplication::instance());
        if (qt->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(qt))
            qtInstalled = qt;
        else
            delete qt;
    }
    // Installed last, so it is asked first: the program's own texts win over Qt's.
    installed = translator;
    return QCoreApplication::installTranslator(translator);
}

}  // namespace lumvik
