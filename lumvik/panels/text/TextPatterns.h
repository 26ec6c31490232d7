#pragma once
// The pattern panel's fixed list of image names, in the order the panel shows them, and where
// each one's image is (the rasteriser's own lookup, so the panel shows what the text will be
// filled with). Any thread.

#include <QString>
#include <QStringList>
#include <optional>

namespace lumvik {

class TextPatterns {
  public:
    TextPatterns() = delete;
    // "pattern0.png", "pattern1", "pattern2", "pattern6", "pattern3", "pattern4", "pattern5",
    // "pattern2": only the first carries its extension and "pattern2" stands twice, as the
    // stored projects name them.
    static const QStringList& names();
    // The image file of a name; nullopt when none is shipped.
    static std::optional<QString> imagePath(const QString& name);
};

}  // namespace lumvik
