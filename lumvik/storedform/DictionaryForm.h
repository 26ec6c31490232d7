#pragma once
// The dictionary form shared by every model type: a map from text keys to texts, nested maps and
// lists of maps, property-list compatible. Every scalar is stored as text; numbers are read back
// through a 32-bit float, so whatever passes through a dictionary keeps 32-bit precision.
// Pure functions, safe on any thread.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <optional>

namespace lumvik {

using Dictionary = QVariantMap;
using DictionaryList = QVariantList;

// --- reading text -----------------------------------------------------------------------------

// The longest leading decimal number (after white space), rounded once to the nearest 32-bit
// float; no number reads as 0, too large as +-infinity, too small as 0. The texts "inf", "-inf"
// and "nan" that the writers give non-finite values are no numbers: they read as 0 too.
float floatFromText(QStringView text);
// True for a text whose first non-blank character is Y, y, T or t, or whose number part starts
// with a digit 1-9 after an optional sign and leading zeros.
bool boolFromText(QStringView text);

// --- the scalar readers -----------------------------------------------------------------------

QString dictString(const Dictionary& dict, const QString& key, const QString& fallback);
bool dictBool(const Dictionary& dict, const QString& key, bool fallback);
// A 32-bit field; a number too large for it reads as 0, like the "inf" it would be written as.
float dictFloat(const Dictionary& dict, const QString& key, float fallback);
// A 64-bit field: the 32-bit value read, widened exactly.
double dictDouble(const Dictionary& dict, const QString& key, float fallback);
// An integer field: the 32-bit value truncated toward zero; a value that cannot be an integer
// (infinite, not a number, outside the 64-bit range) gives the fallback.
int64_t dictInt(const Dictionary& dict, const QString& key, int64_t fallback);

// --- nested shapes ----------------------------------------------------------------------------

// The value under key when it is a map from text to text (every value a text).
std::optional<Dictionary> dictStringMap(const Dictionary& dict, const QString& key);
// The value under key when it is a map from text to any value.
std::optional<Dictionary> dictMap(const Dictionary& dict, const QString& key);
// The value under key when it is a list whose every element is a map.
std::optional<DictionaryList> dictMapList(const Dictionary& dict, const QString& key);

// --- writing text -----------------------------------------------------------------------------

// Shortest text that reads back to the same value; whole values keep ".0"; magnitudes below
// 0.0001 and from 1e16 up in exponent form with a sign and at least two digits ("1e-05").
QString textFromDouble(double value);
QString textFromFloat(float value);
QString textFromInt(int64_t value);
QString textFromBool(bool value);

// Every key of subclassKeys put into base, replacing what base had under it.
Dictionary mergeDictionaries(const Dictionary& subclassKeys, Dictionary base);

}  // namespace lumvik
