#pragma once
// The export qualities the quality sheet offers: the label of each button and the long side of
// the movie it makes. Each label is the movie's size: "720" gives 1280 x 720 for a wide project.

#include <QString>
#include <array>

namespace lumvik {

struct ExportQuality {
    const char* label;
    double longSide;
};

inline constexpr std::array<ExportQuality, 3> exportQualities{{
    {"720", 1280},
    {"1080", 1920},
    {"2048", 2048},
}};

}  // namespace lumvik
