/*
 * Turns property-list bytes into QVariant trees and QVariant trees into XML, with libplist doing
 * the parsing and printing. Incoming bytes are checked for size, screened by the guard functions,
 * parsed into a libplist tree and copied out of it by Reader. The screening has to come before the
 * parsing, because it bounds what libplist would otherwise unfold in memory. Going out, Writer
 * builds a tree whose XML is returned whole, cut into head, element and tail, or saved through a
 * temporary file. Apart from constants built once, calls share no state.
 */
#include "lumvik/storedform/PropertyList.h"

#include <plist/plist.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lumvik/storedform/PropertyListGuard.h"
#include "platform/foundation/FileErrors.h"
#include "platform/foundation/Isolated.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/ReplaceableFile.h"

namespace lumvik {

namespace {

// Seconds from the Unix epoch to 2001-01-01T00:00:00Z, the property-list date origin.
constexpr qint64 kPlistEpochOffset = 978307200;

// Freeing a node frees everything below it, so only a root may be held this way; nodes reached
// through it are borrowed.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// --- libplist tree -> QVariant -----------------------------------------------------------------

// Converts a parsed tree. The stored lists repeat the same few keys and short values (flags,
// colours, small numbers) hundreds of thousands of times, so texts are shared through a bounded
// cache: fewer allocations and far less memory for the finished tree.
class Reader {
  public:
    // False when the tree is nested deeper than kMaxPropertyListDepth.
    bool convert(plist_t node, QVariant* out) {
        *out = toVariant(node, 0);
        // When this is false, *out holds a partly converted tree that the caller must discard.
        return ok_;
    }

  private:
    // Once the cache is full, new texts are still converted but no longer shared, so memory stays
    // bounded for input with many different values.
    static constexpr size_t kMaxCached = 1 << 16;
    // Counted in UTF-8 bytes, not characters.
    static constexpr size_t kMaxCachedLength = 24;

    // A cache hit returns a QString that shares its data with the earlier ones, so a repeated text
    // costs a reference count instead of an allocation.
    QString text(const char* utf8, size_t length) {
        if (length > kMaxCachedLength) return QString::fromUtf8(utf8, qsizetype(length));
        const std::string_view view(utf8, length);
        // The lookup key views the caller's bytes, so a hit allocates nothing.
        if (auto it = cache_.find(view); it != cache_.end()) return it->second;
        QString result = QString::fromUtf8(utf8, qsizetype(length));
        if (cache_.size() < kMaxCached) {
            // The map's key must view this stored copy, not the caller's bytes, which are freed
            // soon after the call.
            const std::string& stored = storage_.emplace_back(view);
            cache_.emplace(std::string_view(stored), result);
        }
        return result;
    }

    // Converts the entries in the order libplist gives them. A dictionary without an iterator
    // reads as an empty map.
    QVariant dict(plist_t node, int depth) {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it) return map;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            // The key is a fresh copy that must be freed here, while the value still belongs to
            // the tree. A null value marks the end.
            plist_dict_next_item(node, it, &key, &value);
            if (!value) {
                std::free(key);
                break;
            }
            // Keys written by us come sorted, so the end is the right place: O(1) insertion.
            map.insert(map.cend(), text(key, key ? std::strlen(key) : 0),
                       toVariant(value, depth + 1));
            // Safe to free only now: the map and the cache hold copies of their own.
            std::free(key);
            // A failure deeper down makes the whole result void, so the remaining entries are not
            // converted.
            if (!ok_) break;
        }
        std::free(it);
        return map;
    }

    // Works like dict, keeping the stored order; the items are borrowed from the tree and need no
    // freeing.
    QVariant array(plist_t node, int depth) {
        QVariantList list;
        list.reserve(plist_array_get_size(node));
        plist_array_iter it = nullptr;
        plist_array_new_iter(node, &it);
        if (!it) return list;
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, it, &item);
            if (!item) break;
            list.append(toVariant(item, depth + 1));
            if (!ok_) break;
        }
        std::free(it);
        return list;
    }

    QVariant toVariant(plist_t node, int depth) {
        // The root has depth 0 and each container adds one. With a limit of N, N nested containers
        // pass at depths 0 to N-1, and the plain values in the innermost one pass at depth N.
        if (depth > kMaxPropertyListDepth) {
            ok_ = false;
            return {};
        }
        switch (plist_get_node_type(node)) {
            case PLIST_DICT:
                return dict(node, depth);
            case PLIST_ARRAY:
                return array(node, depth);
            case PLIST_STRING: {
                uint64_t length = 0;
                const char* utf8 = plist_get_string_ptr(node, &length);
                // A missing pointer still gives a QString, so the value keeps its text type.
                return utf8 ? text(utf8, length) : QString();
            }
            case PLIST_BOOLEAN: {
                uint8_t value = 0;
                plist_get_bool_val(node, &value);
                // The cast to bool matters: the bare uint8_t would make an integer QVariant.
                return bool(value);
            }
            case PLIST_UINT: {
                uint64_t value = 0;
                plist_get_uint_val(node, &value);
                // The wrap is what restores negative numbers: Writer stores -1 as 2^64-1, and this
                // cast turns it back into -1.
                return static_cast<qint64>(value);
            }
            case PLIST_REAL: {
                double value = 0;
                plist_get_real_val(node, &value);
                return value;
            }
            case PLIST_DATE: {
                int32_t sec = 0, usec = 0;
                plist_get_date_val(node, &sec, &usec);
                // The 64-bit offset widens the sum before it is multiplied. For sec 1 and usec
                // 500000 this gives 978307201 * 1000 + 500 = 978307201500 ms; anything finer than
                // a millisecond is dropped.
                const qint64 ms = (kPlistEpochOffset + sec) * 1000 + usec / 1000;
                return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
            }
            case PLIST_DATA: {
                uint64_t length = 0;
                const char* bytes = plist_get_data_ptr(node, &length);
                // Copies the bytes, since the tree is freed once the conversion is over.
                return bytes ? QByteArray(bytes, qsizetype(length)) : QByteArray();
            }
            default:
                // A uid or an unknown node: not a text, so readers take it as missing.
                return QVariant::fromValue(nullptr);
        }
    }

    // Never set back to true, so a Reader serves one tree only.
    bool ok_ = true;
    // Owns the characters that the keys of cache_ view. A deque leaves its elements where they are
    // as it grows; a vector would move them, and the views of short strings would dangle.
    std::deque<std::string> storage_;
    std::unordered_map<std::string_view, QString> cache_;
};

// --- QVariant -> libplist tree -----------------------------------------------------------------

// Builds a tree for libplist. Texts go through one reused UTF-8 buffer, so the only allocation
// per text is libplist's own copy.
class Writer {
  public:
    // The node returned has no parent: the caller owns it until it is put into a container, which
    // then frees it.
    plist_t toNode(const QVariant& value) {
        switch (value.typeId()) {
            case QMetaType::QString:
                // Reading through constData avoids copying the value; the cast is valid only
                // because typeId has just matched.
                return toNode(*static_cast<const QString*>(value.constData()));
            case QMetaType::QVariantMap:
                return dict(*static_cast<const QVariantMap*>(value.constData()));
            case QMetaType::QVariantHash: {
                const auto& hash = *static_cast<const QVariantHash*>(value.constData());
                // A hash has no fixed order, so going through a map makes equal contents give
                // equal XML.
                QVariantMap sorted;
                for (auto it = hash.cbegin(); it != hash.cend(); ++it)
                    sorted.insert(it.key(), it.value());
                return dict(sorted);
            }
            case QMetaType::QVariantList:
                return array(*static_cast<const QVariantList*>(value.constData()));
            case QMetaType::QStringList:
                return array(*static_cast<const QStringList*>(value.constData()));
            case QMetaType::Bool:
                return plist_new_bool(value.toBool());
            case QMetaType::Int:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::Char:
            case QMetaType::SChar:
                // Negative values go in as two's complement, which Reader's cast back to qint64
                // undoes.
                return plist_new_uint(static_cast<uint64_t>(value.toLongLong()));
            case QMetaType::UInt:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
            case QMetaType::UShort:
            case QMetaType::UChar: {
                const qulonglong n = value.toULongLong();
                // 2^63 and above would come back negative, so such a number leaves the switch and
                // is written as its decimal digits.
                if (n > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) break;
                return plist_new_uint(n);
            }
            case QMetaType::Double:
            case QMetaType::Float:
                return plist_new_real(value.toDouble());
            case QMetaType::QByteArray: {
                const auto& bytes = *static_cast<const QByteArray*>(value.constData());
                return plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size()));
            }
            case QMetaType::QDateTime: {
                const auto& time = *static_cast<const QDateTime*>(value.constData());
                // An invalid date has no point in time to store and falls through to the text
                // form.
                if (time.isValid()) return date(time);
                break;
            }
            default:
                break;
        }
        // Also reached by an unset QVariant, which becomes an empty string node.
        return toNode(value.toString());
    }

    plist_t toNode(const QString& text) { return plist_new_string(utf8(text)); }

  private:
    // text as NUL-terminated UTF-8 in the shared buffer, valid until the next call.
    const char* utf8(const QString& text) {
        const qsizetype n = text.size();
        const QChar* units = text.constData();
        bool ascii = true;
        buffer_.resize(size_t(n));
        // Copies while it checks, so plain ASCII needs one pass. In "aé" the loop stops at é
        // (0xE9), and the conversion below then replaces the whole buffer, including what was
        // copied so far.
        for (qsizetype i = 0; i < n && ascii; ++i) {
            ascii = units[i].unicode() < 0x80;
            buffer_[size_t(i)] = char(units[i].unicode());
        }
        if (!ascii) {
            const QByteArray bytes = text.toUtf8();
            buffer_.assign(bytes.constData(), size_t(bytes.size()));
        }
        return buffer_.c_str();
    }

    plist_t dict(const QVariantMap& map) {
        plist_t node = plist_new_dict();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // The value has to be built before the key is encoded: nested texts reuse the same
            // buffer and would overwrite the key.
            plist_t item = toNode(it.value());
            plist_dict_set_item(node, utf8(it.key()), item);
        }
        return node;
    }

    // Serves both list types: the element type, QVariant or QString, selects the toNode overload.
    template <typename List>
    plist_t array(const List& list) {
        plist_t node = plist_new_array();
        for (const auto& item : list) plist_array_append_item(node, toNode(item));
        return node;
    }

    static plist_t date(const QDateTime& time) {
        const qint64 ms = time.toMSecsSinceEpoch() - kPlistEpochOffset * 1000;
        qint64 sec = ms / 1000, usec = (ms % 1000) * 1000;
        // Division truncates toward zero, so times before the origin leave a negative remainder.
        // For -1500 ms, sec is -1 and usec -500000, which becomes -2 and 500000, the same instant.
        if (usec < 0) {
            --sec;
            usec += 1000000;
        }
        // The format holds 32-bit seconds; dates outside that span are pinned to its ends.
        constexpr qint64 lo = std::numeric_limits<int32_t>::min();
        constexpr qint64 hi = std::numeric_limits<int32_t>::max();
        if (sec < lo || sec > hi) {
            // The span runs from late 1932 to early 2069. The fraction is cleared so that a pinned
            // date is exactly the end of the span.
            sec = std::clamp(sec, lo, hi);
            usec = 0;
        }
        return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>(usec));
    }

    std::string buffer_;
};

}  // namespace

// Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder, as
// it would be with chained calls.
QString propertyListReadError(const QString& path, const QString& reason) {
    return QCoreApplication::translate("PropertyList", "Cannot read property list %1: %2")
        .arg(platform::isolated(QDir::toNativeSeparators(path)), reason);
}

std::optional<QVariant> propertyListFromData(const QByteArray& data, QString* error) {
    const auto fail = [&](const QString& reason) -> std::optional<QVariant> {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (data.isEmpty()) return fail(QCoreApplication::translate("PropertyList", "empty data"));
    // This limit also makes the narrowing to 32 bits below lossless, which libplist's length
    // parameter needs.
    if (static_cast<quint64>(data.size()) > kMaxPropertyListBytes)
        return fail(QCoreApplication::translate("PropertyList", "too large"));
    const auto length = static_cast<uint32_t>(data.size());
    // The content decides the format, not a file name, and the same answer picks both the guard
    // and the parser, so the bytes are parsed as what they were screened as.
    const bool binary = plist_is_binary(data.constData(), length);
    QString reason;
    if (binary
            ? !binaryShapeIsSafe(reinterpret_cast<const uchar*>(data.constData()), length, &reason)
            : !xmlMarkupIsSafe(data.constData(), data.constData() + length, &reason))
        return fail(reason);
    plist_t raw = nullptr;
    if (binary)
        plist_from_bin(data.constData(), length, &raw);
    else
        plist_from_xml(data.constData(), length, &raw);
    // Takes ownership at once, so the returns below free the tree. The parser's status is not
    // consulted; a tree that is still null is the sign of failure.
    const PlistPtr root(raw);
    if (!root)
        return fail(QCoreApplication::translate("PropertyList", "not a valid property list"));
    QVariant value;
    if (!Reader().convert(root.get(), &value))
        return fail(QCoreApplication::translate("PropertyList", "nested too deeply"));
    return value;
}

// Unlike the error parameters elsewhere here, reason must not be null.
std::optional<QByteArray> readPropertyListBytes(const QString& path, QString* reason) {
    const auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        *reason = why;
        return std::nullopt;
    };
    // Opening a pipe waits for a writer, and a device never ends: neither is opened. The size is
    // judged on what was opened.
    QFile file;
    if (!platform::openRegularFile(path, file, reason)) return std::nullopt;
    const qint64 size = file.size();
    // As an unsigned number a negative size becomes huge, so it is refused too.
    if (quint64(size) > kMaxPropertyListBytes)
        return fail(QCoreApplication::translate("PropertyList", "too large"));
    // Asking for the size just judged keeps a file that grows meanwhile within the limit.
    QByteArray data = file.read(size);
    // Tested before emptiness, because a failed read can also return no bytes and would then be
    // reported as an empty file.
    if (file.error() != QFileDevice::NoError) return fail(platform::fileErrorText(file));
    if (data.isEmpty())
        return fail(QCoreApplication::translate("PropertyList", "the file is empty"));
    return data;
}

std::optional<QVariant> readPropertyList(const QString& path, QString* error) {
    const auto fail = [&](const QString& reason) -> std::optional<QVariant> {
        if (error) *error = propertyListReadError(path, reason);
        return std::nullopt;
    };
    // A local text, since the helpers' reason still needs the path added and error may be null.
    QString reason;
    const std::optional<QByteArray> data = readPropertyListBytes(path, &reason);
    if (!data) return fail(reason);
    auto value = propertyListFromData(*data, &reason);
    if (!value) return fail(reason);
    return value;
}

QByteArray propertyListToXml(const QVariant& value) {
    const PlistPtr root(Writer().toNode(value));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    // Copies the XML, so libplist's buffer can be released right after.
    QByteArray result(xml, static_cast<qsizetype>(length));
    plist_to_xml_free(xml);
    return result;
}

namespace {

// Where the element of a one-element list begins and ends in its XML: the writer indents an
// element of the root list the same whatever its neighbours, so its lines are the same there as
// in any longer list.
struct ElementBounds {
    // Byte offsets, with end just past the element's last line; both are 0 when the list's own
    // lines are not found.
    qsizetype begin, end;
};
ElementBounds elementBounds(const QByteArray& xml) {
    static const QByteArray open = QByteArrayLiteral("<array>\n"),
                            close = QByteArrayLiteral("</array>\n</plist>");
    // The first opening line belongs to the root list, as any nested array comes after it. The
    // closing one is sought from the end together with "</plist>", which no nested array has after
    // it.
    const qsizetype begin = xml.indexOf(open);
    const qsizetype end = xml.lastIndexOf(close);
    // With {0, 0}, propertyListElementXml returns nothing and the frame has an empty head and the
    // whole XML as its tail.
    if (begin < 0 || end < begin + open.size()) return {0, 0};
    return {begin + open.size(), end};
}

}  // namespace

const XmlListFrame& propertyListFrame() {
    static const XmlListFrame frame = [] {
        // The list needs an element so that its opening and closing lines both appear; which
        // element does not matter, as it is cut out.
        const QByteArray xml = propertyListToXml(QVariantList{QString()});
        const ElementBounds bounds = elementBounds(xml);
        return XmlListFrame{xml.left(bounds.begin), xml.mid(bounds.end)};
    }();
    return frame;
}

// Encoding the element inside a list gives it the indentation it has there. The result is whole
// lines with the last line break, so results can be joined directly.
QByteArray propertyListElementXml(const QVariant& element) {
    const QByteArray xml = propertyListToXml(QVariantList{element});
    const ElementBounds bounds = elementBounds(xml);
    return xml.mid(bounds.begin, bounds.end - bounds.begin);
}

bool writePropertyListAtomically(const QString& path, const QVariant& value, QString* error) {
    const auto fail = [&](const QString& reason) {
        if (error)
            *error =
                QCoreApplication::translate("PropertyList", "Cannot write property list %1: %2")
                    .arg(platform::isolated(QDir::toNativeSeparators(path)), reason);
        return false;
    };
    if (path.isEmpty()) return fail(QCoreApplication::translate("PropertyList", "no file name"));
    QString refused;
    // Asked before encoding, so a target that cannot be replaced costs no work.
    if (!platform::replaceableFile(path, &refused)) return fail(refused);

    char* xml = nullptr;
    uint32_t length = 0;
    {
        // The block frees the tree before the file is written, so the tree and its XML are held
        // together only while encoding.
        const PlistPtr root(Writer().toNode(value));
        plist_to_xml(root.get(), &xml, &length);
    }
    // Releases the XML on each of the returns below.
    const std::unique_ptr<char, void (*)(char*)> owned(xml, plist_to_xml_free);
    if (!xml)
        return fail(QCoreApplication::translate("PropertyList", "could not encode the value"));

    // An uncommitted QSaveFile removes its temporary file, so every failure leaves path as it was.
    // Unbuffered, so that a write the disk refuses is seen here: a buffered QSaveFile would put a
    // truncated file in place when only its last flush fails.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(platform::fileErrorText(file));
    // One write may take only part of the data: of 100 bytes it may take 60, and the next round
    // sends 40 from offset 60. A result of 0 counts as failure, or the loop might never end.
    for (uint32_t done = 0; done < length;) {
        const qint64 n = file.write(xml + done, length - done);
        if (n <= 0) return fail(platform::fileErrorText(file));
        done += uint32_t(n);
    }
    // The bytes must be on disk before commit renames the file; otherwise a power cut could leave
    // path naming a file with missing content.
    if (::fsync(file.handle()) != 0)
        return fail(QCoreApplication::translate("PropertyList", "could not sync the new file"));
    // The old file stays in place up to this rename, so an error here or earlier does not touch
    // it.
    if (!file.commit())
        return fail(
            QCoreApplication::translate("PropertyList", "could not put the new file in place (%1)")
                .arg(platform::fileErrorText(file)));
    return true;
}

}  // namespace lumvik
