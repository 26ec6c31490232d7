#pragma once
// Sticker entrances on the one fragment function "StickerAnimFilter", told which one by the float
// "type": a wipe from the right 0, left 1, top 2 or bottom 3 side; a pop from the centre 4; an
// iris from the centre 5; a glide moving right 6, left 7, up 8 or down 9; and StickerAnimFilter
// itself, 10, a fade in from a silhouette in "bgColor". "tween" drives them all. Only
// StickerAnimFilter sends colours with alpha; the ten named classes are not StickerAnimFilters.
//
// Threads: as BasicFilter; `type` is written by one thread at a time.

#include "LumvikLib/BasicFilter.h"

namespace lumvik {

// The field `type`, mirrored by the uniform "type", shared by every class of the family.
class StickerAnimTypeFilter : public BasicFilter {
  public:
    float type() const { return type_; }
    // Stores the value, then sets the uniform "type" to it.
    void setType(float value);

  protected:
    // Sets colorUniformsUseAlpha to colorsWithAlpha, then the type.
    StickerAnimTypeFilter(float type, bool colorsWithAlpha);

  private:
    float type_ = 0;
};

class StickerAnimFilter : public StickerAnimTypeFilter {
  public:
    StickerAnimFilter();
};

class StickerAnimRightFilter : public StickerAnimTypeFilter {
  public:
    StickerAnimRightFilter();
};

class StickerAnimLeftFilter : public StickerAnimTypeFilter {
  public:
    StickerAnimLeftFilter();
};

class StickerAnimTopFilter : public StickerAnimTypeFilter {
  public:
    StickerAnimTopFilter();
};

class StickerAnimBottomFilter : public StickerAnimTypeFilter {
  public:
    StickerAnimBottomFilter();
};

class StickerAnimCenter1Filter : public StickerAnimTypeFilter {
  public:
    StickerAnimCenter1Filter();
};

class StickerAnimCenter2Filter : public StickerAnimTypeFilter {
  public:
    StickerAnimCenter2Filter();
};

class StickerAnimMoveRightFilter : public StickerAnimTypeFilter {
  public:
    StickerAnimMoveRightFilter();
};

class StickerAnimMoveLeftFilter : public StickerAnimTypeFilter {
  public:
    StickerAnimMoveLeftFilter();
};

class StickerAnimMoveUpFilter : public StickerAnimTypeFilter {
  public:
    StickerAnimMoveUpFilter();
};

class StickerAnimMoveDownFilter : public StickerAnimTypeFilter {
  public:
    StickerAnimMoveDownFilter();
};

}  // namespace lumvik
