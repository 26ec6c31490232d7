#include "lumvik/storedform/PropertyListGuard.h"

#include <QtGlobal>
#include <cstring>
#include <vector>

namespace lumvik {
namespace {

constexpr int kMaxDepth = kMaxPropertyListDepth;
constexpr uint64_t kMaxUnfoldedNodes = kMaxPropertyListNodes;

bool startsWith(const char* p, const char* end, const char* word) {
    const size_t n = std::strlen(word);
    return static_cast<size_t>(end - p) >= n && std::memcmp(p, word, n) == 0;
}

const char* findText(const char* p, const char* end, const char* text) {
    const size_t n = std::strlen(text);
    const char* hit = std::search(p, end, text, text + n);
    return hit == end ? end : hit + n;
}

}  // namespace

// Deepest nesting of <array> and <dict> in an XML list, stopping once it passes kMaxDepth.
// Comments and CDATA are skipped; anything else odd is left for the parser to judge.
bool xmlNestingIsShallow(const char* p, const char* end) {
    int depth = 0;
    while ((p = static_cast<const char*>(std::memchr(p, '<', end - p))) != nullptr) {
        ++p;
        if (startsWith(p, end, "!--")) {
            p = findText(p, end, "-->");
        } else if (startsWith(p, end, "![CDATA[")) {
            p = findText(p, end, "]]>");
        } else if (startsWith(p, end, "/array") || startsWith(p, end, "/dict")) {
            depth = std::max(0, depth - 1);
        } else if (startsWith(p, end, "array") || startsWith(p, end, "dict")) {
            const char* close = static_cast<const char*>(std::memchr(p, '>', end - p));
            if (!close) return true;
            if (close[-1] != '/' && ++depth > kMaxDepth) return false;
            p = close;
        }
        if (p == end) return true;
    }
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
// containers deep, at most kMaxUnfoldedNodes nodes once shared objects are unfolded, and no
// UTF-16 key holding U+0000 (libplist aborts on such a key). Malformed tables are refused too.
bool binaryShapeIsSafe(const unsigned char* data, size_t size, QString* reason) {
    *reason = QStringLiteral("not a valid property list");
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
    std::vector<uint64_t> unfolded(layout.objectCount, 0);
    struct Frame {
        uint64_t object, refs, count, keys, next, nodes;
    };
    std::vector<Frame> stack;
    const auto open = [&](uint64_t object) {
        int type = 0;
        uint64_t entries = 0, payload = 0;
        if (!layout.header(object, &type, &entries, &payload)) return false;
        const bool dict = type == 0xD;
        if (type != 0xA && type != 0xC && !dict) entries = 0;
        const uint64_t room = (layout.tableOffset - payload) / layout.refSize;
        if (entries > (dict ? room / 2 : room)) return false;
        state[object] = kOpen;
        stack.push_back({object, payload, dict ? entries * 2 : entries, dict ? entries : 0, 0, 1});
        return true;
    };
    if (!open(layout.root)) return false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.count) {
            const Frame done = top;
            stack.pop_back();
            state[done.object] = kDone;
            unfolded[done.object] = done.nodes;
            if (!stack.empty()) stack.back().nodes += done.nodes;
        } else {
            const uint64_t child = layout.reference(top.refs + top.next * layout.refSize);
            const bool isKey = top.next < top.keys;
            ++top.next;
            if (child >= layout.objectCount || state[child] == kOpen) return false;
            if (isKey && !keyIsSafe(child)) return false;
            if (state[child] == kDone) {
                top.nodes += unfolded[child];
            } else {
                if (stack.size() >= static_cast<size_t>(kMaxDepth)) {
                    *reason = QStringLiteral("nested too deeply");
                    return false;
                }
                if (!open(child)) return false;
            }
        }
        if (!stack.empty() && stack.back().nodes > kMaxUnfoldedNodes) {
            *reason = QStringLiteral("too many values once unfolded");
            return false;
        }
    }
    return true;
}

}  // namespace lumvik
