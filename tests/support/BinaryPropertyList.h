#pragma once
// The binary form of an XML property list, made by libplist itself: the program only writes XML,
// so tests make their binary inputs this way. Empty when the XML cannot be parsed.

#include <plist/plist.h>

#include <QByteArray>

namespace lumvik::testing {

inline QByteArray binaryFromXml(const QByteArray& xml) {
    plist_t root = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &root);
    if (!root) return {};
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    const QByteArray result(bin, qsizetype(length));
    plist_to_bin_free(bin);
    plist_free(root);
    return result;
}

}  // namespace lumvik::testing
