#include "lumvik/files/DateTexts.h"

#include <QRegularExpression>

namespace lumvik::files {

namespace {

// The locale's long date without the weekday and with abbreviated month names.
QString mediumDateFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

// The locale's long time without the time zone.
QString mediumTimeFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?"));
    format.remove(zone);
    return format.trimmed();
}

}  // namespace

QString mediumDateText(const QDateTime& date, const QLocale& locale) {
    return locale.toString(date.toLocalTime().date(), mediumDateFormat(locale));
}

QString mediumTimeText(const QDateTime& date, const QLocale& locale) {
    return locale.toString(date.toLocalTime().time(), mediumTimeFormat(locale));
}

QString mediumDateTimeText(const QDateTime& date, const QLocale& locale) {
    return mediumDateText(date, locale) + QStringLiteral(", ") + mediumTimeText(date, locale);
}

}  // namespace lumvik::files
