/*
 * Converts between the values of a stored dictionary, where numbers and flags are kept as text,
 * and C++ values. The scalar readers fetch their text through textValue and give the caller's
 * fallback when the key is missing or holds another type; numbers then go through floatFromText.
 * The map and list readers give nullopt instead. The writers use the shortest digits that identify
 * a number, laid out by fixed rules.
 */
#include "lumvik/storedform/DictionaryForm.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lumvik {
namespace {

bool isBlank(QChar c) {
    return c.isSpace();
}
// ASCII digits only, unlike QChar::isDigit: the matched characters are narrowed to char and handed
// to from_chars.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

// Reads the longest numeric prefix and ignores the rest, so "12px" gives 12 and "1,5" gives 1. The
// sign is kept apart because from_chars takes no leading '+'.
float floatFromText(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i])) ++i;

    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Collect the prefix as ASCII; from_chars rounds once, straight to float.
    std::string digits;
    int intDigits = 0, fracDigits = 0;
    int firstNonZero = -1;  // position of the first significant digit relative to the point
    int position = 0;       // digits seen before the point so far
    while (i < n && isDigit(text[i])) {
        const char c = char(text[i].unicode());
        if (c != '0' && firstNonZero < 0) firstNonZero = position;
        digits += c;
        ++intDigits;
        ++position;
        ++i;
    }
    int pointAt = intDigits;
    if (i < n && text[i] == QLatin1Char('.')) {
        qsizetype j = i + 1;
        std::string frac;
        int fracPos = 0;
        while (j < n && isDigit(text[j])) {
            const char c = char(text[j].unicode());
            if (c != '0' && firstNonZero < 0) firstNonZero = intDigits + fracPos;
            frac += c;
            ++fracPos;
            ++j;
        }
        // A lone "." is not consumed and ends as not a number. ".5" becomes "0.5" and "5." becomes
        // "5" for from_chars.
        if (intDigits > 0 || !frac.empty()) {
            if (intDigits == 0) digits += '0';
            if (!frac.empty()) digits += '.';
            digits += frac;
            fracDigits = fracPos;
            i = j;
        }
    }
    if (intDigits == 0 && fracDigits == 0) {
        // Not a number, like the writer's "inf" and "nan": reads as 0. Read back as themselves,
        // a background's length of "nan" would make every later start time NaN and be written
        // back on every save.
        return 0.0f;
    }

    long long exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
            expNegative = text[j] == QLatin1Char('-');
            ++j;
        }
        // An 'e' without digits after it is trailing text: "2em" reads as 2.
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) {
                // The cap stops the value at nine digits, far beyond float's range, so a long
                // exponent cannot overflow; the remaining digits are still stepped over.
                if (exponent < 100000000) exponent = exponent * 10 + (text[j].unicode() - '0');
                ++j;
            }
            if (expNegative) exponent = -exponent;
            digits += 'e';
            digits += std::to_string(exponent);
        }
    }
    // Zero whatever the exponent; firstNonZero is still -1 here and would be of no use to the
    // magnitude below.
    if (firstNonZero < 0) return negative ? -0.0f : 0.0f;

    float value = 0.0f;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit decides between overflow and underflow.
        const long long magnitude = (long long)pointAt - 1 - firstNonZero + exponent;
        value = magnitude > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (result.ec != std::errc()) {
        value = 0.0f;
    }
    return negative ? -value : value;
}

// True for text starting with Y, y, T or t, or for a number whose first digit after sign and zeros
// is 1 to 9: "-010" is true, "0.5" is false because the point stops the scan.
bool boolFromText(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    if (i >= n) return false;
    const QChar c = text[i];
    if (c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') ||
        c == QLatin1Char('t'))
        return true;
    if (c == QLatin1Char('+') || c == QLatin1Char('-')) ++i;
    while (i < n && text[i] == QLatin1Char('0')) ++i;
    return i < n && text[i] >= QLatin1Char('1') && text[i] <= QLatin1Char('9');
}

namespace {

// The pointer looks into dict's own value, so it holds only while dict lives unchanged.
const QString* textValue(const Dictionary& dict, const QString& key) {
    const auto it = dict.constFind(key);
    if (it == dict.constEnd() || it->typeId() != QMetaType::QString) return nullptr;
    return static_cast<const QString*>(it->constData());
}

}  // namespace

QString dictString(const Dictionary& dict, const QString& key, const QString& fallback) {
    const QString* text = textValue(dict, key);
    return text ? *text : fallback;
}

bool dictBool(const Dictionary& dict, const QString& key, bool fallback) {
    const QString* text = textValue(dict, key);
    return text ? boolFromText(*text) : fallback;
}

// The fallback stands in for a missing or non-text value only; text that is no number gives 0.
float dictFloat(const Dictionary& dict, const QString& key, float fallback) {
    const QString* text = textValue(dict, key);
    if (!text) return fallback;
    // Infinity would be written back as "inf", which reads as 0: a form must read as it writes.
    const float value = floatFromText(*text);
    return std::isfinite(value) ? value : 0.0f;
}

double dictDouble(const Dictionary& dict, const QString& key, float fallback) {
    // Read at float precision: "0.1" gives 0.10000000149011612.
    return double(dictFloat(dict, key, fallback));
}

int64_t dictInt(const Dictionary& dict, const QString& key, int64_t fallback) {
    const QString* text = textValue(dict, key);
    if (!text) return fallback;
    const float value = floatFromText(*text);
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr float limit = 9223372036854775808.0f;
    // Casting a float outside the range is undefined, so such text gives the fallback, where
    // dictFloat gives 0. -2^63 itself fits, hence the strict test on the low side. The cast cuts
    // toward zero: "-2.9" gives -2.
    if (!std::isfinite(value) || value >= limit || value < -limit) return fallback;
    return int64_t(value);
}

std::optional<Dictionary> dictStringMap(const Dictionary& dict, const QString& key) {
    const auto it = dict.constFind(key);
    if (it == dict.constEnd() || it->typeId() != QMetaType::QVariantMap) return std::nullopt;
    const Dictionary map = it->toMap();
    for (const QVariant& value : map)
        if (value.typeId() != QMetaType::QString) return std::nullopt;
    return map;
}

std::optional<Dictionary> dictMap(const Dictionary& dict, const QString& key) {
    const auto it = dict.constFind(key);
    if (it == dict.constEnd() || it->typeId() != QMetaType::QVariantMap) return std::nullopt;
    return it->toMap();
}

std::optional<DictionaryList> dictMapList(const Dictionary& dict, const QString& key) {
    const auto it = dict.constFind(key);
    if (it == dict.constEnd() || it->typeId() != QMetaType::QVariantList) return std::nullopt;
    const DictionaryList list = it->toList();
    // One element of another type refuses the whole list; an empty list passes and stays distinct
    // from nullopt.
    for (const QVariant& value : list)
        if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    return list;
}

namespace {

// Lays out the shortest round-trip digits of a scientific rendering ("d.ddde+XX") by the
// writing rules, in a stack buffer: this runs for every number of every saved project.
template <typename T>
QString shortestText(T value) {
    if (std::isnan(value)) return QStringLiteral("nan");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    char sci[64];
    const char* end =
        std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
    const char* p = sci;
    char out[96];
    char* o = out;
    if (*p == '-') *o++ = *p++;
    char digits[40];
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    int exponent = 0;
    // from_chars rejects a leading '+', so it is skipped, while a '-' is left for it to read.
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);

    const T magnitude = std::fabs(value);
    // Zero is excluded because it lies below 0.0001 yet must come out as "0.0", not in exponent
    // form.
    if (magnitude != 0 && (magnitude < T(0.0001) || magnitude >= T(1e16))) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            for (int i = 1; i < count; ++i) *o++ = digits[i];
        }
        *o++ = 'e';
        *o++ = exponent < 0 ? '-' : '+';
        const int absExp = std::abs(exponent);
        if (absExp < 10) *o++ = '0';
        o = std::to_chars(o, out + sizeof out, absExp).ptr;
    } else if (exponent >= 0) {
        // 1500 arrives as "1.5e+03": digits "15", intLen 4, so two zeros pad it to "1500", and the
        // ".0" is added because no digits remain.
        const int intLen = exponent + 1;
        for (int i = 0; i < intLen; ++i) *o++ = i < count ? digits[i] : '0';
        *o++ = '.';
        if (count <= intLen) *o++ = '0';
        for (int i = intLen; i < count; ++i) *o++ = digits[i];
    } else {
        *o++ = '0';
        *o++ = '.';
        // 0.05 arrives as "5e-02", so one zero goes between the point and the 5.
        for (int i = 0; i < -exponent - 1; ++i) *o++ = '0';
        for (int i = 0; i < count; ++i) *o++ = digits[i];
    }
    return QString::fromLatin1(out, o - out);
}

}  // namespace

QString textFromDouble(double value) {
    return shortestText(value);
}
QString textFromFloat(float value) {
    return shortestText(value);
}
QString textFromInt(int64_t value) {
    return QString::number(qlonglong(value));
}
QString textFromBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// On a key present in both, the value from subclassKeys replaces the one in base; base is taken by
// value, so the caller's dictionary is untouched.
Dictionary mergeDictionaries(const Dictionary& subclassKeys, Dictionary base) {
    for (auto it = subclassKeys.constBegin(); it != subclassKeys.constEnd(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

}  // namespace lumvik
