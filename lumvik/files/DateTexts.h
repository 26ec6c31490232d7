#pragma once
// Dates as the browser shows them, in the user's locale: a medium date ("Dec 14, 2026"), a medium
// time ("5:30:00 PM") or both as the locale joins them ("Dec 14, 2026 5:30:00 PM";
// "١٤ ديسمبر ٢٠٢٦ ٥:٣٠:٠٠ م"). Any thread.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace lumvik::files {

QString mediumDateText(const QDateTime& date, const QLocale& locale = QLocale());
QString mediumTimeText(const QDateTime& date, const QLocale& locale = QLocale());
QString mediumDateTimeText(const QDateTime& date, const QLocale& locale = QLocale());

}  // namespace lumvik::files
