#pragma once
// A name, a path or any other text from a user or a file, set inside a translated sentence: it is
// isolated (U+2068 … U+2069) in the direction of its own first strong letter, so that a Latin
// path in an Arabic sentence keeps its slashes where they belong and the sentence around it keeps
// its order. Any thread.

#include <QString>

namespace platform {

// text with its control characters and line separators written as escapes ("\n", "\t", "\x1b",
// "\u2028"): a file name may hold any of them, and raw they would break a status line in two,
// or reach a terminal as a command.
inline QString printable(const QString& text) {
    const auto isControl = [](char16_t c) {
        return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
    };
    qsizetype first = 0;
    while (first < text.size() && !isControl(text[first].unicode())) ++first;
    if (first == text.size()) return text;
    QString shown = text.left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!isControl(c))
            shown += QChar(c);
        else if (c == u'\n')
            shown += QLatin1String("\\n");
        else if (c == u'\r')
            shown += QLatin1String("\\r");
        else if (c == u'\t')
            shown += QLatin1String("\\t");
        else if (c < 0x100)
            shown += QStringLiteral("\\x%1").arg(unsigned(c), 2, 16, QLatin1Char('0'));
        else
            shown += QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

inline QString isolated(const QString& text) {
    return QChar(0x2068) + printable(text) + QChar(0x2069);
}

}  // namespace platform
