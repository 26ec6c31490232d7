#include "lumvik/storedform/PropertyListGuard.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace lumvik {
namespace {

constexpr int kMaxDepth = kMaxPropertyListDepth;
constexpr uint64_t kMaxUnfoldedNodes = kMaxPropertyListNodes;

bool startsWith(const char* p, const char* end, std::string_view word) {
    return static_cast<size_t>(end - p) >= word.size() &&
           std::memcmp(p, word.data(), word.size()) == 0;
}

// Just past the first text at or after p; end when there is none.
const char* pastText(const char* p, const char* end, std::string_view text) {
    const char* hit = std::search(p, end, text.begin(), text.end());
    return hit == end ? end : hit + text.size();
}

bool isNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>';
}

std::string_view nameAt(const char* p, const char* end) {
    const char* q = p;
    while (q < end && !isNameEnd(*q)) ++q;
    return {p, size_t(q - p)};
}

// The markup as an XML reader sees it. Comments, CDATA sections, processing instructions and
// declarations hide what they hold; a quoted attribute value hides its '>' and "/>" (a '<' in one
// is not XML at all). Every element counts, whatever its name, and an end tag closes only the
// element it names, so that no reading of odd markup can nest deeper than the count says.
class MarkupScan {
  public:
    // A whole list, held to every limit.
    MarkupScan(const char* p, const char* end)
        : MarkupScan(p, end, kDictionaryAllowance + uint64_t(end - p) / kXmlBytesPerDictionary, 0) {
    }
    // Part of a list, inside depth elements that are open around it: the dictionaries are counted
    // but not held to a limit, which depends on the size of the whole.
    MarkupScan(const char* p, const char* end, uint64_t maxDictionaries, int depth)
        : p_(p), end_(end), maxDictionaries_(maxDictionaries), depth_(depth) {}

    uint64_t nodes() const { return nodes_; }
    uint64_t dictionaries() const { return dictionaries_; }

    // False with *reason once the elements open nest deeper than kMaxDepth, once there are more
    // elements than kMaxPropertyListNodes or more keys in one dictionary than kMaxDictionaryKeys
    // (*tooLarge then), or when a tag or a declaration holds a '<' that some reader could take
    // for a tag;
    // true at the end of the text, also when it breaks off (the parser refuses that itself).
    bool safe(QString* reason, bool* tooLarge) {
        const auto refuse = [&](const char* why) {
            *reason = QCoreApplication::translate("PropertyList", why);
            return false;
        };
        const auto tooMany = [&](const char* why) {
            *tooLarge = true;
            return refuse(why);
        };
        while ((p_ = static_cast<const char*>(std::memchr(p_, '<', size_t(end_ - p_))))) {
            ++p_;
            if (startsWith(p_, end_, "!--")) {
                p_ = pastText(p_ + 3, end_, "-->");
            } else if (startsWith(p_, end_, "![CDATA[")) {
                p_ = pastText(p_ + 8, end_, "]]>");
            } else if (startsWith(p_, end_, "?")) {
                p_ = pastText(p_ + 1, end_, "?>");
            } else if (startsWith(p_, end_, "!")) {
                if (!declaration())
                    return refuse(QT_TRANSLATE_NOOP("PropertyList", "not a valid property list"));
            } else if (startsWith(p_, end_, "/")) {
                const std::string_view name = nameAt(p_ + 1, end_);
                if (!open_.empty() && open_.back().name == name) open_.pop_back();
                p_ = pastText(p_, end_, ">");
            } else {
                const std::string_view name = nameAt(p_, end_);
                bool selfClosing = false;
                if (!tagEnd(&selfClosing))
                    return refuse(QT_TRANSLATE_NOOP("PropertyList", "not a valid property list"));
                if (++nodes_ > kMaxPropertyListNodes)
                    return tooMany(QT_TRANSLATE_NOOP("PropertyList", "too many values"));
                if (name == "dict" && ++dictionaries_ > maxDictionaries_)
                    return tooMany(
                        QT_TRANSLATE_NOOP("PropertyList", "too many dictionaries for its size"));
                if (!open_.empty() && open_.back().name == "dict" && name == "key" &&
                    ++open_.back().keys > kMaxDictionaryKeys)
                    return tooMany(
                        QT_TRANSLATE_NOOP("PropertyList", "a dictionary holds too many keys"));
                if (!selfClosing) {
                    if (open_.size() + size_t(depth_) == size_t(kMaxDepth))
                        return refuse(QT_TRANSLATE_NOOP("PropertyList", "nested too deeply"));
                    open_.push_back({name, 0});
                }
            }
        }
        return true;
    }

  private:
    // Moves past the '>' that ends the tag at p_, stepping over quoted values.
    bool tagEnd(bool* selfClosing) {
        char quote = 0;
        for (const char* q = p_; q < end_; ++q) {
            if (quote) {
                if (*q == quote)
                    quote = 0;
                else if (*q == '<')
                    return false;
            } else if (*q == '"' || *q == '\'') {
                quote = *q;
            } else if (*q == '<') {
                return false;
            } else if (*q == '>') {
                *selfClosing = q > p_ && q[-1] == '/';
                p_ = q + 1;
                return true;
            }
        }
        p_ = end_;
        return true;
    }

    // Moves past a declaration such as <!DOCTYPE ...>, whose internal subset in brackets holds
    // declarations of its own. A '<' that starts no declaration, or one in a quoted text, is
    // refused: a reader that ends the declaration at its first '>' would take it as a tag.
    bool declaration() {
        char quote = 0;
        int brackets = 0;
        for (; p_ < end_; ++p_) {
            const char c = *p_;
            if (quote) {
                if (c == quote)
                    quote = 0;
                else if (c == '<')
                    return false;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '<') {
                if (!startsWith(p_ + 1, end_, "!") && !startsWith(p_ + 1, end_, "?")) return false;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                brackets = std::max(0, brackets - 1);
            } else if (c == '>' && brackets == 0) {
                ++p_;
                return true;
            }
        }
        return true;
    }

    struct Open {
        std::string_view name;
        uint64_t keys;  // key elements directly inside it
    };

    const char* p_;
    const char* end_;
    uint64_t nodes_ = 0;
    uint64_t dictionaries_ = 0;
    const uint64_t maxDictionaries_;
    const int depth_;
    std::vector<Open> open_;  // the elements open, outermost first
};

}  // namespace

bool xmlMarkupIsSafe(const char* begin, const char* end, QString* reason, bool* tooLarge) {
    bool counted = false;
    const bool safe = MarkupScan(begin, end).safe(reason, &counted);
    if (tooLarge) *tooLarge = counted;
    return safe;
}

XmlMarkupCount countXmlMarkup(const char* begin, const char* end, int depth) {
    MarkupScan scan(begin, end, UINT64_MAX, depth);
    XmlMarkupCount count;
    bool tooLarge = false;
    QString reason;
    if (!scan.safe(&reason, &tooLarge)) count.refusal = reason;
    count.nodes = scan.nodes();
    count.dictionaries = scan.dictionaries();
    return count;
}

XmlMarkupCount& XmlMarkupCount::operator+=(const XmlMarkupCount& other) {
    nodes += other.nodes;
    dictionaries += other.dictionaries;
    if (refusal.isEmpty()) refusal = other.refusal;
    return *this;
}

bool xmlListFits(const XmlMarkupCount& count, uint64_t bytes, QString* reason) {
    const auto refuse = [&](const char* why) {
        *reason = QCoreApplication::translate("PropertyList", why);
        return false;
    };
    if (!count.refusal.isEmpty()) {
        *reason = count.refusal;
        return false;
    }
    if (bytes > kMaxPropertyListBytes)
        return refuse(QT_TRANSLATE_NOOP("PropertyList", "too large"));
    if (count.nodes > kMaxPropertyListNodes)
        return refuse(QT_TRANSLATE_NOOP("PropertyList", "too many values"));
    if (count.dictionaries > kDictionaryAllowance + bytes / kXmlBytesPerDictionary)
        return refuse(QT_TRANSLATE_NOOP("PropertyList", "too many dictionaries for its size"));
    return true;
}

namespace {

uint64_t readBigEndian(const uchar* p, int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | p[i];
    return value;
}

// The layout of a binary list: "bplist00", the objects, their offset table and a 32-byte trailer.
// Every accessor checks its bounds, so any byte string can be examined.
struct BinaryLayout {
    const uchar* data = nullptr;
    int offsetSize = 0, refSize = 0;
    uint64_t objectCount = 0, root = 0, tableOffset = 0;

    bool load(const uchar* bytes, size_t size) {
        if (size < 8 + 32) return false;
        data = bytes;
        const uchar* trailer = bytes + size - 32;
        offsetSize = trailer[6];
        refSize = trailer[7];
        objectCount = readBigEndian(trailer + 8, 8);
        root = readBigEndian(trailer + 16, 8);
        tableOffset = readBigEndian(trailer + 24, 8);
        const uint64_t objectsEnd = size - 32;
        return offsetSize >= 1 && offsetSize <= 8 && refSize >= 1 && refSize <= 8 &&
               tableOffset >= 8 && tableOffset <= objectsEnd && objectCount > 0 &&
               objectCount <= (objectsEnd - tableOffset) / offsetSize && root < objectCount;
    }

    // The object's marker position, type (high nibble) and entry count, and where its payload
    // starts (after an extended count).
    bool header(uint64_t object, int* type, uint64_t* count, uint64_t* payload) const {
        const uint64_t offset = readBigEndian(data + tableOffset + object * offsetSize, offsetSize);
        if (offset < 8 || offset >= tableOffset) return false;
        *type = data[offset] >> 4;
        *count = data[offset] & 0xF;
        *payload = offset + 1;
        const bool sized =
            (*type >= 0x4 && *type <= 0x7) || *type == 0xA || *type == 0xC || *type == 0xD;
        if (*count == 0xF && sized) {
            if (*payload >= tableOffset || data[*payload] >> 4 != 1) return false;
            const int width = 1 << (data[*payload] & 0xF);
            if (width > 8 || *payload + 1 + width > tableOffset) return false;
            *count = readBigEndian(data + *payload + 1, width);
            *payload += 1 + width;
        }
        return true;
    }

    uint64_t reference(uint64_t at) const { return readBigEndian(data + at, refSize); }
};

}  // namespace

// Checks the object graph of a binary list before libplist walks it: no cycles, at most kMaxDepth
// containers deep, at most kMaxUnfoldedNodes nodes and kMaxPropertyListBytes bytes of texts and
// data once shared objects are unfolded, and no more than the file's size allows (libplist copies
// a shared object at each use, so a few bytes could stand for gigabytes), at most
// kMaxDictionaryKeys keys in a dictionary, and no UTF-16 key holding U+0000 (libplist aborts on
// such a key). Malformed tables are refused too.
bool binaryShapeIsSafe(const unsigned char* data, size_t size, QString* reason, bool* tooLarge) {
    *reason = QCoreApplication::translate("PropertyList", "not a valid property list");
    bool counted = false;
    if (!tooLarge) tooLarge = &counted;
    *tooLarge = false;
    const auto tooMuch = [&](const QString& why) {
        *reason = why;
        *tooLarge = true;
        return false;
    };
    const uint64_t maxNodes = std::min<uint64_t>(kMaxUnfoldedNodes, kUnfoldingAllowance + size);
    const uint64_t maxBytes =
        std::min<uint64_t>(kMaxPropertyListBytes, kSharedTextAllowance + kSharedTextPerByte * size);
    BinaryLayout layout;
    if (!layout.load(data, size)) return false;

    const auto keyIsSafe = [&](uint64_t object) {
        int type = 0;
        uint64_t units = 0, payload = 0;
        if (!layout.header(object, &type, &units, &payload)) return false;
        if (type != 0x6) return true;
        if (units > (layout.tableOffset - payload) / 2) return false;
        for (uint64_t i = 0; i < units; ++i)
            if (data[payload + 2 * i] == 0 && data[payload + 2 * i + 1] == 0) return false;
        return true;
    };

    enum : uint8_t { kUnseen, kOpen, kDone };
    std::vector<uint8_t> state(layout.objectCount, kUnseen);
    struct Size {
        uint64_t nodes = 0, bytes = 0, containers = 0;
    };
    // Containers of the file reached: each is one model object (a project, a layer, a content),
    // which a shared one would make at each of its uses.
    uint64_t distinctContainers = 0;
    std::vector<Size> unfolded(layout.objectCount);
    struct Frame {
        uint64_t object, refs, count, keys, next;
        Size size;
    };
    std::vector<Frame> stack;
    const auto open = [&](uint64_t object) {
        int type = 0;
        uint64_t entries = 0, payload = 0;
        if (!layout.header(object, &type, &entries, &payload)) return false;
        const bool dict = type == 0xD;
        // What the object's text or data takes once read (UTF-16 grows by half as UTF-8); other
        // leaves are a few bytes that the node count covers.
        uint64_t bytes = 0;
        if (type == 0x4 || type == 0x5 || type == 0x7) bytes = entries;
        if (type == 0x6) bytes = std::min<uint64_t>(entries, UINT64_MAX / 4) * 3;
        if (type != 0xA && type != 0xC && !dict) entries = 0;
        const uint64_t room = (layout.tableOffset - payload) / layout.refSize;
        if (entries > (dict ? room / 2 : room)) return false;
        if (dict && entries > kMaxDictionaryKeys)
            return tooMuch(
                QCoreApplication::translate("PropertyList", "a dictionary holds too many keys"));
        const bool container = type == 0xA || type == 0xC || dict;
        distinctContainers += container;
        state[object] = kOpen;
        stack.push_back({object,
                         payload,
                         dict ? entries * 2 : entries,
                         dict ? entries : 0,
                         0,
                         {1, bytes, uint64_t(container)}});
        return true;
    };
    const auto add = [](Size* to, const Size& more) {
        to->nodes += more.nodes;
        to->containers += more.containers;
        to->bytes = std::min<uint64_t>(to->bytes + more.bytes, UINT64_MAX / 2);
    };
    if (!open(layout.root)) return false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.count) {
            const Frame done = top;
            stack.pop_back();
            state[done.object] = kDone;
            unfolded[done.object] = done.size;
            if (!stack.empty()) add(&stack.back().size, done.size);
        } else {
            const uint64_t child = layout.reference(top.refs + top.next * layout.refSize);
            const bool isKey = top.next < top.keys;
            ++top.next;
            if (child >= layout.objectCount || state[child] == kOpen) return false;
            if (isKey && !keyIsSafe(child)) return false;
            if (state[child] == kDone) {
                add(&top.size, unfolded[child]);
            } else {
                if (stack.size() >= static_cast<size_t>(kMaxDepth)) {
                    *reason = QCoreApplication::translate("PropertyList", "nested too deeply");
                    return false;
                }
                if (!open(child)) return false;
            }
        }
        const Size& now = stack.empty() ? unfolded[layout.root] : stack.back().size;
        if (now.nodes > maxNodes || now.containers > distinctContainers + kSharedContainerAllowance)
            return tooMuch(
                QCoreApplication::translate("PropertyList", "too many values once unfolded"));
        if (now.bytes > maxBytes)
            return tooMuch(
                QCoreApplication::translate("PropertyList", "too much text once unfolded"));
        if (now.containers > kDictionaryAllowance + size / kBinaryBytesPerDictionary)
            return tooMuch(
                QCoreApplication::translate("PropertyList", "too many dictionaries for its size"));
    }
    return true;
}

}  // namespace lumvik
