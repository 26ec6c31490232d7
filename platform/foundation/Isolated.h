#pragma once
// A name, a path or any other text from a user or a file, set inside a translated sentence: it is
// isolated (U+2068 … U+2069) in the direction of its own first strong letter, so that a Latin
// path in an Arabic sentence keeps its slashes where they belong and the sentence around it keeps
// its order. Any thread.

#include <QString>

namespace platform {

inline QString isolated(const QString& text) {
    return QChar(0x2068) + text + QChar(0x2069);
}

}  // namespace platform
