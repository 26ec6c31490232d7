#pragma once
// Readable failure output for Qt values and the dictionary form.

#include <QDebug>
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QVariant& value, std::ostream* os) {
    *os << QDebug::toString(value).toStdString();
}
