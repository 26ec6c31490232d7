/*
 * Walks a property list and collects one line for each scalar that breaks the writing rules. The
 * walk starts at the root with an empty key and path, and goes down through maps and lists
 * carrying the nearest map key. That key alone decides which rule a text is held to, through the
 * sets below. Decimal texts are parsed and their digits counted against the shortest text
 * std::to_chars gives. The helpers that judge a text return an empty string when nothing is wrong,
 * and the failures are gathered in a single list passed down by pointer.
 */
#include "WritingRules.h"

#include <QRegularExpression>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace lumvik::testing {
namespace {

// A key means the same wherever it occurs in the list. A key in none of the four sets only has to
// hold a text.
const QSet<QString> kIntegerKeys = {"ratioIndex", "layerIndex", "maxContent",
                                    "minContent", "textLR",     "isNeon"};
const QSet<QString> kFlagKeys = {"mute"};
// These are written as the shortest 32-bit text ("0.1"), while the keys in the next set hold the
// same value widened to 64 bits ("0.10000000149011612").
const QSet<QString> kFloatKeys = {"opacity",     "volume",    "leftMargin",
                                  "rightMargin", "topMargin", "bottomMargin"};
const QSet<QString> kDoubleKeys = {
    "atTime",        "duration",     "assetStart",     "assetDuration",
    "trimStart",     "scale",        "aspectIn",       "aspectOut",
    "rotateX",       "rotateY",      "rotateZ",        "posX",
    "posY",          "offsetScale",  "offsetRotateX",  "offsetRotateY",
    "offsetRotateZ", "offsetPosX",   "offsetPosY",     "maskDuration",
    "start",         "offsetTime",   "offsetX",        "offsetY",
    "offsetAngleX",  "offsetAngleY", "offsetAngleZ",   "textStrokeWidth",
    "textShadowX",   "textShadowY",  "textLineHeight", "topPadding",
    "leftPadding",   "rightPadding"};

// Significant digits of a decimal mantissa: no sign, point, leading or trailing zeros.
qsizetype significantDigits(std::string mantissa) {
    // For "-0.0250" the digits are 00250; the first and last that are not zero stand at 2 and 3,
    // which gives 2. Zeros before the point go as well: "120.0" also has 2. A zero has none.
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    const size_t last = digits.find_last_not_of('0');
    return qsizetype(last - first + 1);
}

// to_chars without a precision writes the fewest digits that read back to the same T, so the type
// matters: 0.1f needs 1 digit, but the same value as a double needs 17.
template <typename T>
qsizetype shortestDigits(T value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    // to_chars adds no terminating null, so the text is bounded by the end it returns.
    const std::string text(buffer, end);
    return significantDigits(text.substr(0, text.find('e')));
}

// Why text breaks the decimal rules, or an empty text.
QString decimalProblem(const QString& text, bool single) {
    // At least one digit is needed on both sides of the point and no padding in front: "5", ".5"
    // and "05.0" fail, "-0.0" passes. Group 2 is the fraction.
    static const QRegularExpression plain(QStringLiteral("^-?(0|[1-9][0-9]*)\\.([0-9]+)$"));
    // The mantissa may not end in a zero and the exponent has two digits or more: "1e-05" passes,
    // "1.0e-05" and "1e-5" do not.
    static const QRegularExpression exponent(
        QStringLiteral("^-?[1-9](\\.[0-9]*[1-9])?e[+-][0-9]{2,}$"));
    const QRegularExpressionMatch plainMatch = plain.match(text);
    const bool exponentForm = exponent.match(text).hasMatch();
    if (!plainMatch.hasMatch() && !exponentForm) return QStringLiteral("is not a decimal text");

    const std::string ascii = text.toStdString();
    const double value = std::strtod(ascii.c_str(), nullptr);
    const double magnitude = std::fabs(value);
    // Zero is left out because it is below 1e-4 and yet is written "0.0". The lower limit itself
    // stays plain, the upper one takes the exponent.
    const bool wantsExponent = magnitude != 0 && (magnitude < 1e-4 || magnitude >= 1e16);
    if (exponentForm != wantsExponent)
        return wantsExponent ? QStringLiteral("needs the exponent form")
                             : QStringLiteral("must not use the exponent form");
    if (plainMatch.hasMatch()) {
        const QString fraction = plainMatch.captured(2);
        // A lone "0" is what marks a whole value, as in "5.0"; "5.10" is refused.
        if (fraction != QLatin1String("0") && fraction.endsWith(QLatin1Char('0')))
            return QStringLiteral("has trailing zeros");
    }
    const qsizetype digits = significantDigits(ascii.substr(0, ascii.find('e')));
    const qsizetype shortest = single ? shortestDigits(float(value)) : shortestDigits(value);
    if (digits != shortest)
        return QStringLiteral("has %1 significant digits, the shortest text has %2")
            .arg(digits)
            .arg(shortest);
    // "0.1" in a 64-bit field gets this far, since 1 digit is the shortest for that double, but it
    // changes when narrowed to 32 bits and is refused here.
    if (!single && double(float(value)) != value) return QStringLiteral("is not a 32-bit value");
    return {};
}

QString scalarProblem(const QString& key, const QString& text) {
    static const QRegularExpression integer(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
    if (kIntegerKeys.contains(key))
        return integer.match(text).hasMatch() ? QString()
                                              : QStringLiteral("is not a plain integer");
    if (kFlagKeys.contains(key))
        return text == QLatin1String("true") || text == QLatin1String("false")
                   ? QString()
                   : QStringLiteral("is not \"true\" or \"false\"");
    if (kFloatKeys.contains(key)) return decimalProblem(text, true);
    if (kDoubleKeys.contains(key)) return decimalProblem(text, false);
    return {};
}

void check(const QVariant& value, const QString& key, const QString& path, QStringList* failures) {
    switch (value.typeId()) {
        case QMetaType::QVariantMap: {
            const QVariantMap map = value.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                check(it.value(), it.key(), path + QLatin1Char('/') + it.key(), failures);
            return;
        }
        case QMetaType::QVariantList: {
            const QVariantList list = value.toList();
            // Items keep the key of their list, so texts in a list are held to the rule of the key
            // it is stored under. Paths come out like "[0]/bgArray[0]/opacity".
            for (qsizetype i = 0; i < list.size(); ++i)
                check(list[i], key, path + QStringLiteral("[%1]").arg(i), failures);
            return;
        }
        case QMetaType::QString: {
            const QString text = value.toString();
            if (const QString problem = scalarProblem(key, text); !problem.isEmpty())
                failures->append(QStringLiteral("%1 = \"%2\" %3").arg(path, text, problem));
            return;
        }
        default:
            // A native number, flag or date ends up here whatever its key, as does an invalid
            // value.
            failures->append(QStringLiteral("%1 is a %2, not a text")
                                 .arg(path, QLatin1String(value.typeName())));
    }
}

}  // namespace

QStringList writingRuleFailures(const QVariant& value) {
    QStringList failures;
    check(value, QString(), QString(), &failures);
    return failures;
}

}  // namespace lumvik::testing
