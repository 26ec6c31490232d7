/*
 * Converts between the text values of stored dictionaries and numbers, switches, nested maps and
 * lists. A reader accepts an entry only when its stored type is the one it wants, so a missing key
 * and a wrong type both give the fallback, or nothing for maps and lists. Numbers are read
 * leniently from a leading prefix and as float, even for the double and integer readers. Numbers
 * are written with the fewest digits that identify the value in its own type.
 */
#include "lumvik/model/DictionaryForm.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lumvik {
namespace {

bool isBlank(QChar c) {
    return c.isSpace();
}
// ASCII digits only, unlike QChar::isDigit, so the casts to char below lose nothing.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

// Reads the longest numeric prefix and ignores the rest: " 12.5e1abc" gives 125 and "3em" gives 3.
// Text without a leading number gives 0, not the caller's fallback.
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
        // A lone point is not a number and stays unread. "5." does take its point, so "5.e2" still
        // reaches the exponent and gives 500.
        if (intDigits > 0 || !frac.empty()) {
            if (intDigits == 0) digits += '0';
            if (!frac.empty()) digits += '.';
            digits += frac;
            fracDigits = fracPos;
            i = j;
        }
    }
    if (intDigits == 0 && fracDigits == 0) return 0.0f;

    long long exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
            expNegative = text[j] == QLatin1Char('-');
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) {
                // Growth stops at nine digits so that a long run cannot overflow; the remaining
                // digits are still stepped over.
                if (exponent < 100000000) exponent = exponent * 10 + (text[j].unicode() - '0');
                ++j;
            }
            if (expNegative) exponent = -exponent;
            digits += 'e';
            digits += std::to_string(exponent);
        }
    }
    // With only zeros the exponent is irrelevant; past this line firstNonZero is a real position,
    // which the magnitude below relies on.
    if (firstNonZero < 0) return negative ? -0.0f : 0.0f;

    float value = 0.0f;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit decides between overflow and underflow.
        const long long magnitude = (long long)pointAt - 1 - firstNonZero + exponent;
        // from_chars leaves value untouched when out of range, so the direction is worked out
        // here: "1e39" has 1 - 1 - 0 + 39 = 39 and becomes infinity, "0.001e-50" has 1 - 1 - 3 -
        // 50 = -53 and becomes 0.
        value = magnitude > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (result.ec != std::errc()) {
        value = 0.0f;
    }
    return negative ? -value : value;
}

// The first telling character decides: "yes", "true" and "-07" are true, "no", "0.5" and empty
// text are false. Letters are tested before the sign is skipped, so "+y" is false.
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

// The pointer aims into dict's own storage and holds only while dict lives unchanged.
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

float dictFloat(const Dictionary& dict, const QString& key, float fallback) {
    const QString* text = textValue(dict, key);
    return text ? floatFromText(*text) : fallback;
}

// The value passes through float, so "0.1" becomes 0.10000000149011612. Writing that out and
// reading it again gives the same double, so repeated saves do not drift.
double dictDouble(const Dictionary& dict, const QString& key, float fallback) {
    return double(dictFloat(dict, key, fallback));
}

// Drops the fraction ("2.9" gives 2). Whole numbers are exact up to 2^24; infinity and values
// outside int64_t give the fallback, because casting them would be undefined.
int64_t dictInt(const Dictionary& dict, const QString& key, int64_t fallback) {
    const QString* text = textValue(dict, key);
    if (!text) return fallback;
    const float value = floatFromText(*text);
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr float limit = 9223372036854775808.0f;
    if (!std::isfinite(value) || value >= limit || value < -limit) return fallback;
    return int64_t(value);
}

// All or nothing: one value that is not text rejects the whole map, while an empty map is
// accepted.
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
    for (const QVariant& value : list)
        if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    return list;
}

namespace {

// Lays out the shortest round-trip digits of a scientific rendering ("d.ddde+XX").
template <typename T>
QString shortestText(T value) {
    if (std::isnan(value)) return QStringLiteral("nan");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    char buffer[64];
    // Without a precision, to_chars gives the fewest digits that read back to the same T: 0.1f
    // needs one digit, the same value held as a double needs 17.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string sci(buffer, result.ptr);
    const size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string sign;
    if (!mantissa.empty() && mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;

    const T magnitude = std::fabs(value);
    std::string out;
    // Very small and very large values keep an exponent of at least two digits: 0.000015 gives
    // "1.5e-05". Zero is kept out and becomes "0.0" below.
    if (magnitude != 0 && (magnitude < T(0.0001) || magnitude >= T(1e16))) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int absExp = std::abs(exponent);
        out += exponent < 0 ? "e-" : "e+";
        if (absExp < 10) out += '0';
        out += std::to_string(absExp);
    } else if (exponent >= 0) {
        // 100 arrives as "1" with exponent 2 and is padded to "100.0"; 1234.5 arrives as "12345"
        // with exponent 3 and is split after four digits.
        const size_t intLen = size_t(exponent) + 1;
        if (digits.size() <= intLen) {
            out = digits + std::string(intLen - digits.size(), '0') + ".0";
        } else {
            out = digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    } else {
        // 0.05 arrives as "5" with exponent -2, so one zero goes after the point.
        out = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(sign + out);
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

// Where both maps hold a key, subclassKeys wins; base is a by-value copy, so the caller's map
// stays as it was.
Dictionary mergeDictionaries(const Dictionary& subclassKeys, Dictionary base) {
    for (auto it = subclassKeys.constBegin(); it != subclassKeys.constEnd(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

}  // namespace lumvik
