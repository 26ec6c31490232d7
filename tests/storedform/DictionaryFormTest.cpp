/*
 * Checks how numbers, flags and nested values are kept in a string-keyed dictionary as text: the
 * readers that parse text, the writers that format it, and the helpers that merge dictionaries or
 * fetch nested maps and lists. Readers such as dictFloat take a dictionary, a key and a default. A
 * missing or non-text entry gives the default, while text that is no number reads as 0. Numbers
 * are read at 32-bit precision, so some expected values are the nearest float, not the decimal in
 * the text. The tests share no state and need no order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Printers.h"
#include "lumvik/storedform/DictionaryForm.h"

using namespace lumvik;

namespace {

// Takes a variant, not a string, so that a test can also store non-text values such as 4.0 or
// true.
Dictionary one(const QString& key, const QVariant& value) {
    return {{key, value}};
}

}  // namespace

TEST(DictionaryForm, FloatReaderTakesLongestNumberPrefix) {
    struct Case {
        const char* text;
        float expected;
    };
    // Stricter than strtof, which takes "0x10" as 16 and "infinity" as a value: here the first
    // stops at the x and the second has no digits, so both give 0. An exponent without digits is
    // left out of the prefix, so "1e+" reads as 1.
    const Case cases[] = {
        {"  2.5abc", 2.5f},  {"abc", 0.0f},    {"", 0.0f},      {"-3", -3.0f},
        {"+1.5e2x", 150.0f}, {".5", 0.5f},     {"5.", 5.0f},    {"1e", 1.0f},
        {"1e+", 1.0f},       {"\t\n 7", 7.0f}, {"1e-50", 0.0f}, {"0x10", 0.0f},
        {"infinity", 0.0f},  {" -nan", 0.0f},  {"inf1", 0.0f},  {"info", 0.0f},
        {"nanny", 0.0f},     {"- 1", 0.0f},    {"0.1", 0.1f},   {"00012.50", 12.5f},
        {"1E3", 1000.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(floatFromText(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Past the largest float, about 3.4e38, the result is a signed infinity. Only this function
    // passes it on: for the same text dictDouble gives 0 and dictInt its default.
    EXPECT_EQ(floatFromText(u"1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(floatFromText(u"-1e39"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(floatFromText(u"123456789012345678901234567890123456789012345"),
              std::numeric_limits<float>::infinity());
    EXPECT_EQ(floatFromText(u"0.00000000000000000000000000000000000000000000000000001"), 0.0f);
}

TEST(DictionaryForm, NonFiniteValuesAreWrittenAsWordsThatReadAsZero) {
    // "1e39" overflows 32 bits; written out it becomes a word that is no number, so it reads
    // back as 0 like any other non-number, never as NaN or infinity.
    const float big = floatFromText(u"1e39");
    EXPECT_EQ(textFromDouble(double(big)), "inf");
    EXPECT_EQ(textFromFloat(std::nanf("")), "nan");
    for (const char* word : {"inf", "-inf", "nan", " nan", "inf "})
        EXPECT_EQ(floatFromText(QString::fromUtf8(word)), 0.0f) << word;
    EXPECT_EQ(dictDouble({{"k", QStringLiteral("nan")}}, "k", 5), 0.0);
    EXPECT_EQ(dictInt({{"k", textFromDouble(double(big))}}, "k", 7), 0);
    // A field reads such a number as 0 at once, as its written form would read.
    for (const char* number : {"1e39", "-1e39"})
        EXPECT_EQ(dictDouble({{"k", QString::fromUtf8(number)}}, "k", 5), 0.0) << number;
}

TEST(DictionaryForm, FloatReaderDefaultsOnlyForMissingOrNonText) {
    // No text here reads as 9, so a result of 9 proves that the default was taken.
    EXPECT_EQ(dictFloat(one("k", QStringLiteral("  2.5abc")), "k", 9), 2.5f);
    EXPECT_EQ(dictFloat(one("k", QStringLiteral("abc")), "k", 9), 0.0f);
    EXPECT_EQ(dictFloat({}, "k", 9), 9.0f);
    EXPECT_EQ(dictFloat(one("k", 4.0), "k", 9), 9.0f);
    EXPECT_EQ(dictFloat(one("k", true), "k", 9), 9.0f);
    EXPECT_EQ(dictFloat(one("k", QVariantMap()), "k", 9), 9.0f);
}

TEST(DictionaryForm, BoolReader) {
    // The cases fit one rule: skip blanks, a sign and zeros, then look at a single character. A t,
    // a y (either case) or a digit from 1 to 9 means true, so "Yikes" is true, while "0.5" stops
    // at the point and is false.
    for (const char* yes : {"true", "TRUE", "yes", "1", "+01", "  t", "Yikes", "-7", "0009"})
        EXPECT_TRUE(boolFromText(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"false", "0", "-0", "no", "", "  ", "+", "0.5", "abc"})
        EXPECT_FALSE(boolFromText(QString::fromUtf8(no))) << no;
    EXPECT_TRUE(dictBool({}, "k", true));
    EXPECT_TRUE(dictBool(one("k", false), "k", true));  // not text: the default
    EXPECT_FALSE(dictBool(one("k", QStringLiteral("false")), "k", true));
}

TEST(DictionaryForm, NumbersKeep32BitPrecisionThroughRoundTrips) {
    // The first pass rounds 0.1 to the nearest float; the second must change nothing, as the value
    // already is a float.
    const double once = dictDouble(one("k", textFromDouble(0.1)), "k", 0);
    EXPECT_EQ(once, 0.100000001490116119384765625);
    const double twice = dictDouble(one("k", textFromDouble(once)), "k", 0);
    EXPECT_EQ(twice, once);
    EXPECT_EQ(dictDouble(one("k", QStringLiteral("12.34")), "k", 0), 12.340000152587890625);
}

TEST(DictionaryForm, IntegerFields) {
    struct Case {
        const char* text;
        int64_t expected;
    };
    // Fractions are cut toward zero. 1e30 fits a float but not 64 bits, so the default 42 is
    // returned. 16777217 is 2^24 + 1, which a float cannot hold, so it becomes 16777216.
    const Case cases[] = {{"100", 100},  {"-3", -3},   {"2.9", 2},
                          {"-2.9", -2},  {"abc", 0},   {"1e39", 42},
                          {"-1e39", 42}, {"1e30", 42}, {"16777217", 16777216}};
    for (const Case& c : cases)
        EXPECT_EQ(dictInt(one("k", QString::fromUtf8(c.text)), "k", 42), c.expected) << c.text;
    EXPECT_EQ(dictInt({}, "k", 42), 42);
    EXPECT_EQ(dictInt(one("k", textFromInt(100)), "k", 0), 100);
}

TEST(DictionaryForm, NumberWriters) {
    struct Case {
        double value;
        const char* text;
    };
    // Pins both switches to exponent form: 0.0001 stays plain but 1e-05 does not, and
    // 9999999999999998.0 stays plain but 1e+16 does not. Plain whole numbers keep ".0".
    const Case doubles[] = {
        {5, "5.0"},
        {0.01, "0.01"},
        {1e-05, "1e-05"},
        {0.0001, "0.0001"},
        {0, "0.0"},
        {-0.0, "-0.0"},
        {-2.5, "-2.5"},
        {1e16, "1e+16"},
        {1.5e-07, "1.5e-07"},
        {123456789.0, "123456789.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {0.1, "0.1"},
        {1e100, "1e+100"},
        {2.5e-300, "2.5e-300"},
        {100, "100.0"},
        {12.340000152587890625, "12.34000015258789"},
    };
    for (const Case& c : doubles)
        EXPECT_EQ(textFromDouble(c.value).toStdString(), c.text) << c.text;
    EXPECT_EQ(textFromFloat(1.0f), "1.0");
    EXPECT_EQ(textFromFloat(0.5f), "0.5");
    // Digits are chosen for 32-bit precision; 0.1f widened to a double would need more digits than
    // "0.1".
    EXPECT_EQ(textFromFloat(0.1f), "0.1");
    EXPECT_EQ(textFromFloat(1e-05f), "1e-05");
    EXPECT_EQ(textFromInt(-12), "-12");
    EXPECT_EQ(textFromBool(true), "true");
    EXPECT_EQ(textFromBool(false), "false");
}

TEST(DictionaryForm, WrittenNumbersReadBackExactly) {
    // Every value that went through a dictionary once is a float; writing and reading it again
    // must not move it.
    for (float f : {0.1f, 1.0f / 3, 12.34f, 1e-7f, 3.4e38f, -7.25f, 1e-38f, 16777217.0f}) {
        EXPECT_EQ(floatFromText(textFromFloat(f)), f);
        EXPECT_EQ(float(dictDouble(one("k", textFromDouble(double(f))), "k", 0)), f);
    }
}

TEST(DictionaryForm, MergeKeepsSubclassValues) {
    // Key b is in both: the first argument's "3" wins over the base's "2".
    const Dictionary base = {{"a", "1"}, {"b", "2"}};
    const Dictionary merged = mergeDictionaries({{"b", "3"}, {"c", "4"}}, base);
    EXPECT_EQ(merged, (Dictionary{{"a", "1"}, {"b", "3"}, {"c", "4"}}));
}

TEST(DictionaryForm, NestedShapes) {
    // One value of the wrong kind rejects the whole container: the integer y makes "mixed" no
    // string map, though it is still a map. An empty map counts as a list element.
    const Dictionary d = {
        {"strings", QVariantMap{{"x", "1"}}},
        {"mixed", QVariantMap{{"x", "1"}, {"y", 2}}},
        {"maps", QVariantList{QVariantMap{}, QVariantMap{{"a", "b"}}}},
        {"notMaps", QVariantList{QVariantMap{}, QStringLiteral("x")}},
        {"text", QStringLiteral("t")},
    };
    EXPECT_TRUE(dictStringMap(d, "strings"));
    EXPECT_FALSE(dictStringMap(d, "mixed"));
    EXPECT_TRUE(dictMap(d, "mixed"));
    EXPECT_FALSE(dictMap(d, "text"));
    EXPECT_EQ(dictMapList(d, "maps")->size(), 2);
    EXPECT_FALSE(dictMapList(d, "notMaps"));
    EXPECT_FALSE(dictMapList(d, "missing"));
}
