#include <gtest/gtest.h>

#include "LumvikLib/Color.h"

namespace lumvik {
namespace {

struct HexCase {
    const char* text;
    float alpha;
    Color expected;
};

constexpr float k(int byte) {
    return static_cast<float>(byte) / 255.0f;
}

TEST(ColorTest, FromHexReadsTheLowTwentyFourBits) {
    const HexCase cases[] = {
        {"#ff8000", 0.5f, {1, k(128), 0, 0.5f}},
        {" #00ff00 ", 1, {0, 1, 0, 1}},
        {"\r\n\t#123456\n", 1, {k(18), k(52), k(86), 1}},
        {"0x00ff00", 1, {0, 1, 0, 1}},
        {"#0X0000FF", 1, {0, 0, 1, 1}},
        {"AbCdEf", 1, {k(0xab), k(0xcd), k(0xef), 1}},
        // Eight digits are one number: only the last six count.
        {"#ff00ff80", 1, {0, 1, k(128), 1}},
        // The scanner skips blanks after "#" and stops at the first non-hex character.
        {"# ff0000", 1, {1, 0, 0, 1}},
        {"ff8000zz", 1, {1, k(128), 0, 1}},
        {"#ff 00", 1, {0, 0, 1, 1}},
        {"12", 1, {0, 0, k(0x12), 1}},
        // Far more than 64 bits of digits: the low bits of what was read.
        {"123456789abcdef0123456789abcdef0123456", 1, {k(0x12), k(0x34), k(0x56), 1}},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Color color = Color::fromHex(QString::fromLatin1(c.text), c.alpha);
        EXPECT_FLOAT_EQ(color.redComponent, c.expected.redComponent);
        EXPECT_FLOAT_EQ(color.greenComponent, c.expected.greenComponent);
        EXPECT_FLOAT_EQ(color.blueComponent, c.expected.blueComponent);
        EXPECT_FLOAT_EQ(color.alphaComponent, c.expected.alphaComponent);
    }
}

TEST(ColorTest, UnreadableHexGivesBlackWithTheGivenAlpha) {
    for (const char* text : {"zz", "", "   ", "#", "##ff0000", "0xzz", "-ff0000", "\xe9"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Color::fromHex(QString::fromLatin1(text), 0.25f), (Color{0, 0, 0, 0.25f}));
    }
}

TEST(ColorTest, NonLatinTextDoesNotReadAsDigits) {
    // Full-width digits and letters are not hex digits.
    EXPECT_EQ(Color::fromHex(QStringLiteral("\uFF11\uFF12\uFF41"), 1), Color::black);
}

}  // namespace
}  // namespace lumvik
