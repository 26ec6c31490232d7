#pragma once

#include <QString>

namespace lumvik {

// The kind of a layer, saved by case name.
enum class MediaType { bg, overlay, mask, margin, text, sticker, music };

QString toString(MediaType type);
// The case of an exact name; any other text gives text.
MediaType mediaTypeFromString(const QString& name);

}  // namespace lumvik
