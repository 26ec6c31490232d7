#pragma once
// Where a text pattern's image is: the pattern panel names its images with or without the
// ".png" extension, and the rasteriser and the panel find them by this one lookup. Any thread.

#include <QString>
#include <optional>

namespace lumvik {

// The shipped image the pattern name stands for: the name as given, else with ".png"; nullopt
// when neither is a file among the resources.
std::optional<QString> textPatternPath(const QString& name);

}  // namespace lumvik
