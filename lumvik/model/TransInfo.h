#pragma once
// Places one rectangular picture (a layer's box, or a content inside a layer) on a drawing
// surface and animates that placement from an offset state (progress 0) to its base state
// (progress 1). Coordinates are those of the drawing quad: the surface spans -1..1 on both axes,
// y up. Base fields are edited on the GUI thread; resultTrans is written while a frame is drawn
// under the project's lock.

#include <QSizeF>
#include <array>

#include "lumvik/storedform/DictionaryForm.h"
#include "platform/foundation/Transform3D.h"

namespace lumvik {

class TransInfo {
  public:
    QSizeF destSize{100, 100};  // the surface: the canvas for a layer, the layer box for a content
    QSizeF contentSize{100, 100};  // the picture
    double aspectIn = 1;           // picture width / height
    double aspectOut = 1;          // surface width / height
    double duration = 1;           // seconds from the offset state to the base state
    double scale = 1;              // the picture's half-height in normalised units
    double rotateX = 0, rotateY = 0, rotateZ = 0;
    double posX = 0, posY = 0;
    double offsetScale = 1;
    double offsetRotateX = 0, offsetRotateY = 0, offsetRotateZ = 0;
    double offsetPosX = 0, offsetPosY = 0;
    float leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
    platform::Transform3D resultTrans;

    Dictionary toDictionary() const;
    // Sets the saved fields from map, each from its key or its default; sizes and resultTrans stay.
    void fromDictionary(const Dictionary& map);

    // Sets contentSize, aspectIn, scale and position from the margins on a W x H canvas.
    void placeFromMargins(double width, double height);
    // The transform at progress p (1: base state, 0: offset state), stored in resultTrans.
    void transformAtProgress(double p);
    // The transform at progress p, without storing it.
    platform::Transform3D transformAt(double p) const;
};

// The sixteen values m11, m12, ... m44, each rounded to 32 bits.
std::array<float, 16> transformToFloats(const platform::Transform3D& transform);

}  // namespace lumvik
