// splitRootArray: a scanner for the few shapes of XML a stored list can take. It only finds where
// the root array's elements begin and end; libplist still parses every byte of them.

#include <cstring>

#include "lumvik/store/ProjectListReader.h"
#include "lumvik/storedform/PropertyListGuard.h"

namespace lumvik {

namespace {

class Scanner {
  public:
    explicit Scanner(QByteArrayView xml) : begin_(xml.data()), p_(begin_), end_(p_ + xml.size()) {}

    std::optional<std::vector<ElementRange>> split() {
        if (!prolog() || !skipSpaceAndComments() || !take("<array>")) return std::nullopt;
        std::vector<ElementRange> elements;
        for (;;) {
            if (!skipSpaceAndComments()) return std::nullopt;
            if (take("</array>")) break;
            const char* start = p_;
            if (!element()) return std::nullopt;
            elements.push_back({start - begin_, p_ - begin_});
        }
        if (elements.empty() || !skipSpaceAndComments() || !take("</plist>") ||
            !skipSpaceAndComments() || p_ != end_)
            return std::nullopt;
        return elements;
    }

    // The elements that stand whole before the list breaks off, or nothing when even the start
    // of the list is not of the plain shape.
    std::vector<ElementRange> leading() {
        std::vector<ElementRange> elements;
        if (!prolog() || !skipSpaceAndComments() || !take("<array>")) return elements;
        for (;;) {
            if (!skipSpaceAndComments() || startsWith("</array>")) break;
            const char* start = p_;
            if (!element()) break;
            elements.push_back({start - begin_, p_ - begin_});
        }
        return elements;
    }

  private:
    bool startsWith(const char* text) const {
        const size_t n = std::strlen(text);
        return size_t(end_ - p_) >= n && std::memcmp(p_, text, n) == 0;
    }
    bool take(const char* text) {
        if (!startsWith(text)) return false;
        p_ += std::strlen(text);
        return true;
    }
    // Moves past the next occurrence of text; false when there is none.
    bool skipPast(const char* text) {
        const size_t n = std::strlen(text);
        for (const char* q = p_; size_t(end_ - q) >= n; ++q) {
            if (std::memcmp(q, text, n) == 0) {
                p_ = q + n;
                return true;
            }
        }
        return false;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    bool skipSpaceAndComments() {
        for (;;) {
            while (p_ < end_ && isSpace(*p_)) ++p_;
            if (!take("<!--")) return true;
            // The end is looked for after the opening: "<!-->" does not close itself.
            if (!skipPast("-->")) return false;
        }
    }
    // Moves past the '>' that ends the tag at p_, stepping over quoted attribute values; false
    // when there is none. *selfClosing says whether the tag ended with "/>".
    bool tagEnd(bool* selfClosing) {
        char quote = 0;
        for (const char* q = p_ + 1; q < end_; ++q) {
            if (quote) {
                if (*q == quote) quote = 0;
            } else if (*q == '"' || *q == '\'') {
                quote = *q;
            } else if (*q == '>') {
                *selfClosing = q[-1] == '/';
                p_ = q + 1;
                return true;
            }
        }
        return false;
    }

    bool prolog() {
        if (startsWith("<?xml")) {
            const char* declaration = p_;
            if (!skipPast("?>")) return false;
            const QByteArrayView text(declaration, p_ - declaration);
            // A list in another encoding is read whole, by the rules of the whole-file reader.
            if (text.contains("encoding") && !text.contains("UTF-8") && !text.contains("utf-8"))
                return false;
        }
        if (!skipSpaceAndComments()) return false;
        if (startsWith("<!DOCTYPE")) {
            const char* doctype = p_;
            if (!skipPast(">")) return false;
            // Internal declarations could define entities that a cut-out run would not know.
            if (QByteArrayView(doctype, p_ - doctype).contains('[')) return false;
        }
        if (!skipSpaceAndComments()) return false;
        return take("<plist>") || take("<plist version=\"1.0\">");
    }

    // Moves past one element that starts with an opening tag at p_.
    bool element() {
        if (!startsWith("<") || p_ + 1 >= end_ || p_[1] == '/' || p_[1] == '!' || p_[1] == '?')
            return false;
        int depth = 0;
        for (;;) {
            if (p_ >= end_) return false;
            if (*p_ != '<') {
                const void* next = std::memchr(p_, '<', size_t(end_ - p_));
                if (!next) return false;
                p_ = static_cast<const char*>(next);
                continue;
            }
            if (take("<!--")) {
                if (!skipPast("-->")) return false;
                continue;
            }
            if (startsWith("<![CDATA[")) {
                if (!skipPast("]]>")) return false;
                continue;
            }
            if (startsWith("<?")) {
                if (!skipPast("?>")) return false;
                continue;
            }
            if (startsWith("<!")) return false;
            // A '<' may be the last byte, with no terminator after it.
            const bool closing = startsWith("</");
            bool selfClosing = false;
            if (!tagEnd(&selfClosing)) return false;
            if (closing) {
                if (--depth < 0) return false;
            } else if (!selfClosing && ++depth > kMaxPropertyListDepth) {
                return false;
            }
            if (depth == 0) return true;
        }
    }

    const char* begin_;
    const char* p_;
    const char* end_;
};

}  // namespace

std::optional<std::vector<ElementRange>> splitRootArray(QByteArrayView xml) {
    return Scanner(xml).split();
}

std::vector<ElementRange> leadingRootElements(QByteArrayView xml) {
    return Scanner(xml).leading();
}

}  // namespace lumvik
