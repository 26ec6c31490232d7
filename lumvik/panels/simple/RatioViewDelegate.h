#pragma once
// What the ratio panel reports to the editor. GUI thread.

namespace lumvik {

class RatioViewDelegate {
  public:
    virtual ~RatioViewDelegate() = default;
    // index is a position in the ratio catalogue.
    virtual void ratioChosen(int index) = 0;
};

}  // namespace lumvik
