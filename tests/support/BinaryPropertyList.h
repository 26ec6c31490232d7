#pragma once
// The binary form of an XML property list, made by libplist itself: the program only writes XML,
// so tests make their binary inputs this way. Empty when the XML cannot be parsed. And binary
// lists laid out by hand, for shapes no writer makes.

#include <plist/plist.h>

#include <QByteArray>
#include <vector>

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

inline QByteArray bigEndian(quint64 value, int size) {
    QByteArray bytes(size, '\0');
    for (int i = size - 1; i >= 0; --i, value >>= 8) bytes[i] = char(value & 0xFF);
    return bytes;
}

// A binary list laid out by hand: objects in order, one-byte references, offsets of offsetSize
// bytes.
inline QByteArray handBinary(const std::vector<QByteArray>& objects, int offsetSize = 1) {
    QByteArray out("bplist00");
    QByteArray table;
    for (const QByteArray& object : objects) {
        table.append(bigEndian(quint64(out.size()), offsetSize));
        out.append(object);
    }
    const qsizetype tableOffset = out.size();
    out.append(table);
    QByteArray trailer(32, '\0');
    trailer[6] = char(offsetSize);
    trailer[7] = 1;  // reference size
    trailer.replace(8, 8, bigEndian(objects.size(), 8));
    trailer.replace(24, 8, bigEndian(quint64(tableOffset), 8));
    return out + trailer;
}

// 32,000 uses of one project holding an 8,000-letter text: 35 KB standing for 256 MB of text and
// as many projects.
inline QByteArray sharedProjectList() {
    const QByteArray uses =
        QByteArray("\xAF\x11") + bigEndian(32000, 2) + QByteArray(32000, '\x01');
    const QByteArray caption = QByteArray("\x5F\x11") + bigEndian(8000, 2) + QByteArray(8000, 'a');
    return handBinary({uses, "\xD1\x02\x03", "\x54text", caption}, 2);
}

}  // namespace lumvik::testing
