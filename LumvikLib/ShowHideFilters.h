#pragma once
// Filters that bring a layer in or take it out as "tween" runs from 0 to 1: SimpleFade, five
// show wipes and four hide wipes. The show and hide classes share one fragment function per
// family and tell it which way to travel with the float "direction", numbered right 1, left 2,
// down 3, up 4, centre 5 (show only); the name says the way the wipe travels.
//
// Threads: as BasicFilter; `direction` is written by one thread at a time.

#include "LumvikLib/BasicFilter.h"

namespace lumvik {

class SimpleFade : public BasicFilter {
  public:
    SimpleFade();
};

// The field `direction`, mirrored by the uniform "direction", for the show and hide classes.
class SimpleDirectionFilter : public BasicFilter {
  public:
    float direction() const { return direction_; }
    // Stores the value, then sets the uniform "direction" to it.
    void setDirection(float value);

  protected:
    // fragmentFunctionName: "SimpleShowFilter" or "SimpleHideFilter".
    SimpleDirectionFilter(QString fragmentFunctionName, float direction);

  private:
    float direction_ = 0;
};

class SimpleShowRightFilter : public SimpleDirectionFilter {
  public:
    SimpleShowRightFilter();
};

class SimpleShowLeftFilter : public SimpleDirectionFilter {
  public:
    SimpleShowLeftFilter();
};

class SimpleShowDownFilter : public SimpleDirectionFilter {
  public:
    SimpleShowDownFilter();
};

class SimpleShowUpFilter : public SimpleDirectionFilter {
  public:
    SimpleShowUpFilter();
};

// Grows from the centre outwards.
class SimpleShowCenterFilter : public SimpleDirectionFilter {
  public:
    SimpleShowCenterFilter();
};

class SimpleHideRightFilter : public SimpleDirectionFilter {
  public:
    SimpleHideRightFilter();
};

class SimpleHideLeftFilter : public SimpleDirectionFilter {
  public:
    SimpleHideLeftFilter();
};

class SimpleHideDownFilter : public SimpleDirectionFilter {
  public:
    SimpleHideDownFilter();
};

class SimpleHideUpFilter : public SimpleDirectionFilter {
  public:
    SimpleHideUpFilter();
};

}  // namespace lumvik
