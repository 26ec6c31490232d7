/*
 * Turns a placement, held as scale, rotation, position and offsets from them, into the matrix that
 * puts a unit quad on a surface, and saves and restores those numbers under string keys. Margins
 * can supply the base placement; transformAt then blends from the offset state to it. destSize is
 * only read here, so a caller must set the real surface size before asking for a transform.
 */
#include "lumvik/model/TransInfo.h"

namespace lumvik {

using platform::Transform3D;

// These keys must match the ones fromDictionary reads: a key renamed on one side alone makes its
// field load as the default.
Dictionary TransInfo::toDictionary() const {
    return {
        {QStringLiteral("duration"), textFromDouble(duration)},
        {QStringLiteral("scale"), textFromDouble(scale)},
        {QStringLiteral("aspectIn"), textFromDouble(aspectIn)},
        {QStringLiteral("aspectOut"), textFromDouble(aspectOut)},
        {QStringLiteral("rotateX"), textFromDouble(rotateX)},
        {QStringLiteral("rotateY"), textFromDouble(rotateY)},
        {QStringLiteral("rotateZ"), textFromDouble(rotateZ)},
        {QStringLiteral("posX"), textFromDouble(posX)},
        {QStringLiteral("posY"), textFromDouble(posY)},
        {QStringLiteral("offsetScale"), textFromDouble(offsetScale)},
        {QStringLiteral("offsetRotateX"), textFromDouble(offsetRotateX)},
        {QStringLiteral("offsetRotateY"), textFromDouble(offsetRotateY)},
        {QStringLiteral("offsetRotateZ"), textFromDouble(offsetRotateZ)},
        {QStringLiteral("offsetPosX"), textFromDouble(offsetPosX)},
        {QStringLiteral("offsetPosY"), textFromDouble(offsetPosY)},
        {QStringLiteral("leftMargin"), textFromFloat(leftMargin)},
        {QStringLiteral("rightMargin"), textFromFloat(rightMargin)},
        {QStringLiteral("topMargin"), textFromFloat(topMargin)},
        {QStringLiteral("bottomMargin"), textFromFloat(bottomMargin)},
    };
}

void TransInfo::fromDictionary(const Dictionary& map) {
    duration = dictDouble(map, QStringLiteral("duration"), 1);
    scale = dictDouble(map, QStringLiteral("scale"), 1);
    // A missing aspect reads as 0.1, unlike the 1 of a new transform; stored templates rely on
    // the canvas fitting to set it again before anything is drawn.
    aspectIn = dictDouble(map, QStringLiteral("aspectIn"), 0.1f);
    aspectOut = dictDouble(map, QStringLiteral("aspectOut"), 0.1f);
    rotateX = dictDouble(map, QStringLiteral("rotateX"), 0);
    rotateY = dictDouble(map, QStringLiteral("rotateY"), 0);
    rotateZ = dictDouble(map, QStringLiteral("rotateZ"), 0);
    posX = dictDouble(map, QStringLiteral("posX"), 0);
    posY = dictDouble(map, QStringLiteral("posY"), 0);
    // A factor on scale, so its neutral default is 1 where the additive offsets use 0.
    offsetScale = dictDouble(map, QStringLiteral("offsetScale"), 1);
    offsetRotateX = dictDouble(map, QStringLiteral("offsetRotateX"), 0);
    offsetRotateY = dictDouble(map, QStringLiteral("offsetRotateY"), 0);
    offsetRotateZ = dictDouble(map, QStringLiteral("offsetRotateZ"), 0);
    offsetPosX = dictDouble(map, QStringLiteral("offsetPosX"), 0);
    offsetPosY = dictDouble(map, QStringLiteral("offsetPosY"), 0);
    leftMargin = dictFloat(map, QStringLiteral("leftMargin"), 0);
    rightMargin = dictFloat(map, QStringLiteral("rightMargin"), 0);
    topMargin = dictFloat(map, QStringLiteral("topMargin"), 0);
    bottomMargin = dictFloat(map, QStringLiteral("bottomMargin"), 0);
}

// Margins are in quad units, where the surface is 2 wide and 2 high, so w and h are what remains
// for the picture. The vertical margins must sum to less than 2, since aspectIn divides by the
// height.
void TransInfo::placeFromMargins(double W, double H) {
    const float w = 2.0f - leftMargin - rightMargin;
    const float h = 2.0f - topMargin - bottomMargin;
    contentSize = QSizeF(W * 0.5 * w, H * 0.5 * h);
    aspectIn = contentSize.width() / contentSize.height();
    scale = contentSize.height() / H;
    // The centre of the remaining span: a left margin of 0.5 and none on the right give w = 1.5
    // and posX = 0.5 + 0.75 - 1 = 0.25. posY starts from the bottom margin because y points up.
    posX = double(leftMargin + w * 0.5f - 1.0f);
    posY = double(bottomMargin + h * 0.5f - 1.0f);
}

Transform3D TransInfo::transformAt(double p) const {
    const double q = 1 - p;
    // offsetScale multiplies while the other offsets add: scale 0.5 with offsetScale 2 gives 1 at
    // p = 0, 0.75 at p = 0.5 and 0.5 at p = 1. Since p is not clamped, values outside 0 to 1
    // extrapolate.
    const double s = p * scale + q * (scale * offsetScale);
    const double rx = p * rotateX + q * (rotateX + offsetRotateX);
    const double ry = p * rotateY + q * (rotateY + offsetRotateY);
    const double rz = p * rotateZ + q * (rotateZ + offsetRotateZ);
    const double px = p * posX + q * (posX + offsetPosX);
    const double py = p * posY + q * (posY + offsetPosY);
    // Give the unit quad the picture's proportions, rotate in square units, then squeeze x by
    // the surface's aspect so the picture keeps its shape on a surface of any shape.
    return Transform3D::scale(aspectIn, 1, 1)
        .concat(Transform3D::scale(s, s, 1))
        .concat(Transform3D::rotationX(rx))
        .concat(Transform3D::rotationY(ry))
        .concat(Transform3D::rotationZ(rz))
        .concat(Transform3D::scale(destSize.height() / destSize.width(), 1, 1))
        .concat(Transform3D::translation(px, py, 0));
}

void TransInfo::transformAtProgress(double p) {
    resultTrans = transformAt(p);
}

std::array<float, 16> transformToFloats(const Transform3D& t) {
    std::array<float, 16> out{};
    // Row by row, so m[3][0] lands at index 12.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[size_t(i * 4 + j)] = float(t.m[size_t(i)][size_t(j)]);
    return out;
}

}  // namespace lumvik
