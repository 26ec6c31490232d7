/*
 * Builds 4x4 matrices for scaling, moving and turning, joins them and maps points through them.
 * Each factory starts from the identity that a new Transform3D holds and sets only the cells it
 * needs, so the last column stays 0, 0, 0, 1 and w comes out as 1.
 */
#include "platform/foundation/Transform3D.h"

#include <cmath>

namespace platform {

Transform3D Transform3D::scale(double sx, double sy, double sz) {
    Transform3D t;
    t.m[0][0] = sx;
    t.m[1][1] = sy;
    t.m[2][2] = sz;
    return t;
}

Transform3D Transform3D::translation(double tx, double ty, double tz) {
    Transform3D t;
    t.m[3][0] = tx;
    t.m[3][1] = ty;
    t.m[3][2] = tz;
    return t;
}

// Row-vector convention: row i of the matrix is the image of basis vector i.
Transform3D Transform3D::rotationX(double a) {
    Transform3D t;
    const double c = std::cos(a), s = std::sin(a);
    t.m[1][1] = c;
    t.m[1][2] = s;
    t.m[2][1] = -s;
    t.m[2][2] = c;
    return t;
}

// A quarter turn takes (0, 0, 1) to (1, 0, 0): row 2 becomes (1, 0, 0).
Transform3D Transform3D::rotationY(double a) {
    Transform3D t;
    const double c = std::cos(a), s = std::sin(a);
    t.m[0][0] = c;
    t.m[0][2] = -s;
    t.m[2][0] = s;
    t.m[2][2] = c;
    return t;
}

Transform3D Transform3D::rotationZ(double a) {
    Transform3D t;
    const double c = std::cos(a), s = std::sin(a);
    t.m[0][0] = c;
    t.m[0][1] = s;
    t.m[1][0] = -s;
    t.m[1][1] = c;
    return t;
}

// Order matters: translation(1, 0, 0) followed by scale(2, 2, 2) takes the origin to (2, 0, 0),
// the reverse order to (1, 0, 0).
Transform3D Transform3D::concat(const Transform3D& next) const {
    Transform3D r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * next.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

std::array<double, 3> Transform3D::apply(double x, double y, double z) const {
    const double v[4] = {x, y, z, 1};
    double out[4] = {0, 0, 0, 0};
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) out[j] += v[k] * m[k][j];
    // A w of 0 counts as 1, which returns the coordinates undivided.
    const double w = out[3] == 0 ? 1 : out[3];
    return {out[0] / w, out[1] / w, out[2] / w};
}

}  // namespace platform
