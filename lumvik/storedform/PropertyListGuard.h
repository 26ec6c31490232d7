#pragma once
// Checks that run before libplist sees a file: libplist recurses when it parses a binary list and
// when it frees a tree, unfolds every shared object of a binary list, and aborts on some keys, so
// a crafted file could crash the program. The stored lists are a handful of levels deep.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace lumvik {

constexpr int kMaxPropertyListDepth = 512;
// The limits below are set by what reading costs, far above the largest list a person makes with
// the program: 2,000 saved template projects are about 190 MB and 5 million values, 200 projects
// whose long captions are styled letter by letter about 10 million values.
// Values (keys included) one list may hold, shared objects counted as often as they are used:
// libplist makes a node of some hundred bytes for each, and its reader copies shared objects.
constexpr uint64_t kMaxPropertyListNodes = uint64_t{1} << 25;
// Bytes of a list file at most, and of its texts and data once shared objects are unfolded: a
// file of 1 GiB or more is refused.
constexpr uint64_t kMaxPropertyListBytes = (uint64_t{1} << 30) - 1;
// A binary list names each value it holds by a reference of at least one byte, and a writer
// shares only scalars, so it unfolds to no more values than it has bytes. One whose shared
// containers unfold further may do so by this many values, and its shared texts and data by this
// many bytes plus kSharedTextPerByte for each byte of the file: a few kilobytes cannot stand for
// gigabytes.
constexpr uint64_t kUnfoldingAllowance = uint64_t{1} << 20;
constexpr uint64_t kSharedTextAllowance = uint64_t{1} << 26;
constexpr uint64_t kSharedTextPerByte = 32;
// Writers share no arrays nor dictionaries; each one a list shares stands for a model object at
// each use. Uses beyond the first are allowed this many in all.
constexpr uint64_t kSharedContainerAllowance = uint64_t{1} << 14;
// Every dictionary of a project list becomes a model object (a project, a layer, a content)
// filled in with defaults and kept twice, with its undo history: some 14 KB however little it
// holds. The program writes some 800 bytes of XML for each; a list may hold one for each
// kXmlBytesPerDictionary of its XML, or kBinaryBytesPerDictionary of a binary list (arrays
// counted too), and kDictionaryAllowance more, so that a megabyte stands for no more than a few
// hundred megabytes of projects.
constexpr uint64_t kDictionaryAllowance = uint64_t{1} << 14;
constexpr uint64_t kXmlBytesPerDictionary = 128;
constexpr uint64_t kBinaryBytesPerDictionary = 32;
// Keys of one dictionary: libplist's XML reader slows down faster than the count grows, and no
// stored dictionary holds more than a few dozen.
constexpr uint64_t kMaxDictionaryKeys = uint64_t{1} << 16;

// The elements of an XML list, read as markup (comments, CDATA, processing instructions,
// declarations and quoted values hide what they hold), nest no deeper than
// kMaxPropertyListDepth, number no more than kMaxPropertyListNodes, with no dictionary holding
// more than kMaxDictionaryKeys keys, and no tag holds a '<'. reason says why not, and *tooLarge
// (when given) whether it is for a count rather than a break in the markup.
bool xmlMarkupIsSafe(const char* begin, const char* end, QString* reason, bool* tooLarge = nullptr);
// What xmlMarkupIsSafe counts in a list, gathered from its parts as a writer makes them (each
// part whole markup), so that a list can be held to the reader's limits before it is written.
struct XmlMarkupCount {
    uint64_t nodes = 0;
    uint64_t dictionaries = 0;
    QString refusal;  // a limit the parts break on their own (depth, keys, values), or empty
    XmlMarkupCount& operator+=(const XmlMarkupCount& other);
};
// The count of the markup in [begin, end), which stands inside depth open elements (2 for an
// element of a list's root array).
XmlMarkupCount countXmlMarkup(const char* begin, const char* end, int depth);
// Whether an XML list of bytes in all whose parts add up to count passes xmlMarkupIsSafe's
// limits and the limit on a file's size; reason says why not.
bool xmlListFits(const XmlMarkupCount& count, uint64_t bytes, QString* reason);

// A binary list has a sound object graph: no cycles, within the depth, node, byte and key limits
// once shared objects are unfolded (and within what its size allows them to unfold to), no UTF-16
// key holding U+0000. reason says why not, and *tooLarge (when given) whether it is for a count
// or a size rather than a break in the graph.
bool binaryShapeIsSafe(const unsigned char* data, size_t size, QString* reason,
                       bool* tooLarge = nullptr);

}  // namespace lumvik
