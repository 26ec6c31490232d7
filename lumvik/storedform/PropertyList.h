#pragma once
// Reading and writing the stored lists as property lists (libplist): XML or binary is read, XML is
// always written. Pure functions, safe on any thread.
//
// Reading gives: dict -> QVariantMap, array -> QVariantList, string -> QString, boolean -> bool,
// integer -> qint64 (values above the signed 64-bit range wrap), real -> double, date -> QDateTime
// in UTC, data -> QByteArray. Any other node (such as a uid) gives a QVariant that is not a text,
// so model readers take it as missing.
//
// Writing takes: QString, QVariantMap and QVariantHash (dict, keys in sorted order), QVariantList
// and QStringList (array), bool, the integer types, double and float, QByteArray, QDateTime (date;
// XML keeps whole seconds). An unsigned value above the signed 64-bit range and anything else is
// written as the string of its toString().
//
// Files nested deeper than 512 levels, files of 1 GiB or more, lists of more than about 33
// million values or with a dictionary of more than 65,536 keys, and binary files whose shared
// objects would unfold past those limits or far past their own size, are refused rather than
// risking the reader (see PropertyListGuard.h).

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace lumvik {

// The bytes of the list file at path, read only when it is a regular file (a link is followed)
// of at most kMaxPropertyListBytes: a pipe, a device or a folder is refused before it is opened,
// and a file that changes into one meanwhile is refused unread. nullopt with the reason in
// *reason otherwise.
std::optional<QByteArray> readPropertyListBytes(const QString& path, QString* reason);

// "Cannot read property list PATH: REASON", the path isolated in its own direction.
QString propertyListReadError(const QString& path, const QString& reason);

// The value stored at path. A missing, unreadable or broken file gives nullopt and sets *error
// (when given) to one line naming the file and the reason.
std::optional<QVariant> readPropertyList(const QString& path, QString* error = nullptr);

// The value held in data (XML or binary); nullopt with a one-line reason in *error when broken.
std::optional<QVariant> propertyListFromData(const QByteArray& data, QString* error = nullptr);

// value as a UTF-8 XML property list.
QByteArray propertyListToXml(const QVariant& value);

// The XML property list of a list of values in parts, so that each element can be encoded on its
// own and kept: head, then propertyListElementXml of each element in order, then tail, is
// propertyListToXml of the list byte for byte (an empty list is propertyListToXml's alone).
struct XmlListFrame {
    QByteArray head, tail;
};
const XmlListFrame& propertyListFrame();
QByteArray propertyListElementXml(const QVariant& element);

// Writes value as XML to a temporary file beside path and renames it over path, so a failed write
// leaves the old file untouched. False with a one-line reason in *error on failure.
bool writePropertyListAtomically(const QString& path, const QVariant& value,
                                 QString* error = nullptr);

}  // namespace lumvik
