#pragma once
// Colours and sizes as the filters' uniforms take them: plain values of 32-bit floats.
// Pure values; safe on any thread.

#include <QString>
#include <array>

namespace lumvik {

// An RGBA colour, each component 0..1.
struct Color {
    float redComponent = 0;
    float greenComponent = 0;
    float blueComponent = 0;
    float alphaComponent = 1;

    static const Color black;
    static const Color white;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color transparent;

    // The colour of a hex text such as "#ff8000", " 00ff00\n" or "0x00ff00", with the given alpha.
    // Blanks at both ends and one leading "#" are dropped, then a hex number is read as far as it
    // goes (optional "0x"); only its low 24 bits count, so of a longer text only the last six
    // digits read matter. Digits past 64 bits shift the high bits out rather than overflow.
    // Unreadable text gives black with the given alpha.
    static Color fromHex(const QString& text, float alpha);

    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::transparent{0, 0, 0, 0};

// A width and height, as a float2 uniform takes them.
struct Size {
    float width = 0;
    float height = 0;

    std::array<float, 2> toArray() const { return {width, height}; }

    bool operator==(const Size&) const = default;
};

}  // namespace lumvik
