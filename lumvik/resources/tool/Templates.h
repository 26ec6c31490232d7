#pragma once
// The shipped templates, written as design data and turned into projects by the model classes
// (so every dictionary is one that the model itself writes), plus their placeholder preview
// movies drawn from the same data.

#include <QVariantList>

#include "Design.h"
#include "Jobs.h"

namespace content {

// Ratio positions of the ratio catalogue, in its order.
namespace ratio {
constexpr int portrait = 0;  // 9:16
constexpr int square = 1;    // 1:1
constexpr int wide = 2;      // 16:9
constexpr int fourFive = 3;  // 4:5
constexpr int fourThree = 4; // 4:3
}  // namespace ratio

// Width over height of a ratio position.
double aspectOf(int ratioIndex);

// The template categories as catalogue entries ({"category", "color", "symbol", "templates"}).
QVariantList templateCategories(const Folders& folders);
// The text-animation categories ({"category", "templates": text-layer dictionaries}).
QVariantList textAnimationCategories();
// The sticker categories ({"category", "items": sticker-layer dictionaries}) and the
// sticker-animation categories ({"category", "templates": layer dictionaries}).
QVariantList stickerCategories();
QVariantList stickerAnimationCategories();

void addTemplatePreviews(Jobs& jobs, const Folders& folders);

}  // namespace content
