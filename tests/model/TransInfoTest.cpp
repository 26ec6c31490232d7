#include <gtest/gtest.h>

#include <cmath>

#include "Printers.h"
#include "lumvik/model/TransInfo.h"

using namespace lumvik;
using platform::Transform3D;

namespace {

void expectPoint(const Transform3D& t, double x, double y, double ex, double ey) {
    const auto p = t.apply(x, y, 0);
    EXPECT_NEAR(p[0], ex, 1e-9) << "x of (" << x << ", " << y << ")";
    EXPECT_NEAR(p[1], ey, 1e-9) << "y of (" << x << ", " << y << ")";
}

}  // namespace

TEST(TransInfo, NewTransformMapsTheUnitQuadOntoItself) {
    TransInfo t;
    for (double p : {0.0, 0.5, 1.0}) {
        t.transformAtProgress(p);
        expectPoint(t.resultTrans, 1, 1, 1, 1);
        expectPoint(t.resultTrans, -1, 0.5, -1, 0.5);
    }
    const auto floats = transformToFloats(Transform3D::identity());
    const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(floats, identity);
}

TEST(TransInfo, ProgressInterpolatesFromOffsetToBase) {
    TransInfo t;
    t.scale = 0.5;
    t.posX = 0.2;
    t.posY = -0.1;
    t.offsetScale = 3;
    t.offsetPosX = 0.4;
    t.offsetPosY = 0.6;

    // Base state ignores every offset: the corner (1, 1) lands at scale 0.5 around the position.
    t.transformAtProgress(1);
    expectPoint(t.resultTrans, 1, 1, 0.7, 0.4);
    // Offset state: scale 1.5, position (0.6, 0.5).
    t.transformAtProgress(0);
    expectPoint(t.resultTrans, 1, 1, 2.1, 2.0);
    // Halfway: scale 1.0, position (0.4, 0.2).
    t.transformAtProgress(0.5);
    expectPoint(t.resultTrans, 1, 1, 1.4, 1.2);
    expectPoint(t.resultTrans, 0, 0, 0.4, 0.2);
    EXPECT_EQ(t.resultTrans.m[3][0], 0.4);  // translation sits in m41
}

TEST(TransInfo, OffsetScaleZeroCollapsesToTheCentre) {
    TransInfo t;
    t.posX = 0.3;
    t.offsetScale = 0;
    t.transformAtProgress(0);
    expectPoint(t.resultTrans, 1, 1, 0.3, 0);
    expectPoint(t.resultTrans, -1, -1, 0.3, 0);
}

TEST(TransInfo, AspectsAndRotationKeepProportions) {
    // A 2:1 picture on a 16:9 surface: half-width aspectIn*s/aspectOut, half-height s.
    TransInfo t;
    t.aspectIn = 2;
    t.destSize = QSizeF(1600, 900);
    t.scale = 0.5;
    t.transformAtProgress(1);
    expectPoint(t.resultTrans, 1, 1, 2 * 0.5 * 900.0 / 1600.0, 0.5);

    // A quarter turn about z takes the picture's right edge (x = aspectIn*s in square units)
    // up to y, then x is squeezed by the surface aspect.
    t.rotateZ = M_PI / 2;
    t.transformAtProgress(1);
    expectPoint(t.resultTrans, 1, 0, 0, 1.0);
    expectPoint(t.resultTrans, 0, 1, -0.5 * 900.0 / 1600.0, 0);
}

TEST(TransInfo, RotationsFollowTheRightHandRule) {
    struct Case {
        double rx, ry, rz;
        std::array<double, 3> in, out;
    };
    const double q = M_PI / 2;
    const Case cases[] = {
        {q, 0, 0, {0, 1, 0}, {0, 0, 1}},  // y turns into z about x
        {0, q, 0, {0, 0, 1}, {1, 0, 0}},  // z turns into x about y
        {0, 0, q, {1, 0, 0}, {0, 1, 0}},  // x turns into y about z
    };
    for (const Case& c : cases) {
        TransInfo t;
        t.rotateX = c.rx;
        t.rotateY = c.ry;
        t.rotateZ = c.rz;
        const auto p = t.transformAt(1).apply(c.in[0], c.in[1], c.in[2]);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[size_t(i)], c.out[size_t(i)], 1e-12);
    }
}

TEST(TransInfo, DictionaryReadUsesItsOwnDefaults) {
    TransInfo t;
    t.posX = 0.7;
    t.contentSize = QSizeF(30, 40);
    t.fromDictionary({{"scale", "2.5"}});
    EXPECT_EQ(t.scale, 2.5);
    EXPECT_EQ(t.posX, 0);
    EXPECT_EQ(t.aspectIn, double(0.1f));
    EXPECT_EQ(t.aspectOut, double(0.1f));
    EXPECT_EQ(t.offsetScale, 1);
    EXPECT_EQ(t.duration, 1);
    EXPECT_EQ(t.contentSize, QSizeF(30, 40));  // not part of the stored form
}

TEST(TransInfo, DictionaryRoundTrip) {
    TransInfo t;
    t.scale = 0.1;
    t.rotateZ = -1.25;
    t.offsetPosY = 1e-05;
    t.leftMargin = 0.25f;
    const Dictionary form = t.toDictionary();
    EXPECT_EQ(form.size(), 19);
    EXPECT_EQ(form["scale"], "0.1");
    EXPECT_EQ(form["offsetPosY"], "1e-05");
    EXPECT_EQ(form["leftMargin"], "0.25");
    EXPECT_EQ(form["duration"], "1.0");
    TransInfo back;
    back.fromDictionary(form);
    EXPECT_EQ(back.scale, double(0.1f));
    EXPECT_EQ(back.rotateZ, -1.25);
    EXPECT_EQ(back.leftMargin, 0.25f);
    // Once through the form, values are 32-bit and the form no longer moves.
    EXPECT_EQ(back.toDictionary()["scale"], "0.10000000149011612");
    TransInfo again;
    again.fromDictionary(back.toDictionary());
    EXPECT_EQ(again.toDictionary(), back.toDictionary());
}

TEST(TransInfo, PlaceFromMargins) {
    struct Case {
        float l, r, t, b;
        double width, height, scale, posX, posY;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1080, 1920, 1, 0, 0},
        {0.25f, 0.25f, 0.5f, 0, 810, 1440, 0.75, 0, -0.25},
        {0.5f, 0, 0, 1, 810, 960, 0.5, 0.25, 0.5},
    };
    for (const Case& c : cases) {
        TransInfo t;
        t.leftMargin = c.l;
        t.rightMargin = c.r;
        t.topMargin = c.t;
        t.bottomMargin = c.b;
        t.placeFromMargins(1080, 1920);
        EXPECT_EQ(t.contentSize, QSizeF(c.width, c.height));
        EXPECT_DOUBLE_EQ(t.aspectIn, c.width / c.height);
        EXPECT_DOUBLE_EQ(t.scale, c.scale);
        EXPECT_DOUBLE_EQ(t.posX, c.posX);
        EXPECT_DOUBLE_EQ(t.posY, c.posY);
    }
}
