#pragma once
// Font files that must not be used: junk, and a shipped-with-Debian font cut short (Qt loads the
// first half of one under a family named "0" and draws nothing in it).

#include <QByteArray>
#include <QFile>
#include <vector>

namespace lumvik::testing {

struct UnusableFont {
    const char* name;
    QByteArray bytes;
};

// Empty when fonts-dejavu-core is missing.
inline std::vector<UnusableFont> unusableFonts() {
    QFile font(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (!font.open(QIODevice::ReadOnly)) return {};
    const QByteArray whole = font.readAll();
    return {{"junk.ttf", QByteArray(2048, '\x01')},
            {"half.ttf", whole.left(whole.size() / 2)},
            {"head.ttf", whole.left(4096)}};
}

}  // namespace lumvik::testing
