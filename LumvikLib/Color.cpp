#include "LumvikLib/Color.h"

#include <cstdint>

namespace lumvik {

namespace {

int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Reads like a text scanner's 64-bit hex reading: leading blanks, optional "0x"/"0X", digits up
// to the first non-hex character. Accumulating in an unsigned integer keeps the low bits of a
// too-long number (well defined), which is all the colour needs.
uint64_t scanHex(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    // A "0x" not followed by a digit reads as the number 0.
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        hexDigitValue(text[i + 2]) >= 0) {
        i += 2;
    }
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0) break;
        value = (value << 4) | static_cast<uint64_t>(digit);
    }
    return value;
}

}  // namespace

Color Color::fromHex(const QString& text, float alpha) {
    QStringView rest = QStringView(text).trimmed();
    if (rest.startsWith(u'#')) rest = rest.mid(1);
    const uint64_t n = scanHex(rest);
    return Color{static_cast<float>((n >> 16) & 255) / 255.0f,
                 static_cast<float>((n >> 8) & 255) / 255.0f, static_cast<float>(n & 255) / 255.0f,
                 alpha};
}

}  // namespace lumvik
