#pragma once
// Checks that run before libplist sees a file: libplist recurses when it parses a binary list and
// when it frees a tree, unfolds every shared object of a binary list, and aborts on some keys, so
// a crafted file could crash the program. The stored lists are a handful of levels deep.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace lumvik {

constexpr int kMaxPropertyListDepth = 512;
constexpr uint64_t kMaxPropertyListNodes = uint64_t{1} << 24;

// The elements of an XML list, read as markup (comments, CDATA, processing instructions,
// declarations and quoted values hide what they hold), nest no deeper than
// kMaxPropertyListDepth, and no tag holds a '<'. reason says why not.
bool xmlMarkupIsSafe(const char* begin, const char* end, QString* reason);
// A binary list has a sound object graph: no cycles, within the depth and node limits once shared
// objects are unfolded, no UTF-16 key holding U+0000. reason says why not.
bool binaryShapeIsSafe(const unsigned char* data, size_t size, QString* reason);

}  // namespace lumvik
