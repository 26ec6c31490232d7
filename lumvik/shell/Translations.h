#pragma once
// The interface texts of the user's language through Qt's translation system. The source texts
// are the program's English keys; the shipped tables give English and Arabic texts (the Arabic one
// also turns the layout right to left). GUI thread, after the QApplication is made.

#include <QLocale>

namespace lumvik {

// Loads and installs the table for locale's languages, the English one when none is shipped, and
// for a language other than English Qt's own table of it (its dialogs' texts), when installed;
// false only when no table of the program's can be loaded.
bool installTranslations(const QLocale& locale = QLocale::system());
// Back to the source texts.
void removeTranslations();

}  // namespace lumvik
