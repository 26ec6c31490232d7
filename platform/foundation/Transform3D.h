#pragma once
// A 4x4 transform of a point in 3-D, stored row by row (m11..m44) and applied to a row vector
// (x, y, z, 1) multiplied from the left, so the translation lives in m41, m42, m43. Composing
// a.concat(b) gives the transform that applies a first, then b.

#include <array>

namespace platform {

struct Transform3D {
    // m[row][column], rows and columns from 0: m[3][0] is m41.
    std::array<std::array<double, 4>, 4> m{
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static Transform3D identity() { return {}; }
    static Transform3D scale(double sx, double sy, double sz);
    static Transform3D translation(double tx, double ty, double tz);
    // Rotation by angle (radians) about the axis x, y or z, counter-clockwise looking down the
    // axis.
    static Transform3D rotationX(double angle);
    static Transform3D rotationY(double angle);
    static Transform3D rotationZ(double angle);

    // This transform followed by next.
    Transform3D concat(const Transform3D& next) const;
    // The point (x, y, z, 1) mapped, divided by w.
    std::array<double, 3> apply(double x, double y, double z) const;
    bool operator==(const Transform3D&) const = default;
};

}  // namespace platform
