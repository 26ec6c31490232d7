#include "lumvik/files/DateTexts.h"

#include <QRegularExpression>

namespace lumvik::files {

namespace {

// A long format of the locale's without the weekday (and the punctuation after it, whatever the
// language's comma), with abbreviated month names and without the time zone.
QString medium(QString format) {
    static const QRegularExpression weekday(QStringLiteral("d{4}\\p{Po}?\\s*"));
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?"));
    format.remove(weekday);
    format.remove(zone);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

QString mediumDateFormat(const QLocale& locale) {
    return medium(locale.dateFormat(QLocale::LongFormat));
}

QString mediumTimeFormat(const QLocale& locale) {
    return medium(locale.timeFormat(QLocale::LongFormat));
}

}  // namespace

QString mediumDateText(const QDateTime& date, const QLocale& locale) {
    return locale.toString(date.toLocalTime().date(), mediumDateFormat(locale));
}

QString mediumTimeText(const QDateTime& date, const QLocale& locale) {
    return locale.toString(date.toLocalTime().time(), mediumTimeFormat(locale));
}

QString mediumDateTimeText(const QDateTime& date, const QLocale& locale) {
    // The locale's own way of joining a date and a time, in its own order.
    return locale.toString(date.toLocalTime(), medium(locale.dateTimeFormat(QLocale::LongFormat)));
}

}  // namespace lumvik::files
