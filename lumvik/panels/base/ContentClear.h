#pragma once
// Something that holds live content (preview players, cell lists) it can drop on request; every
// tool panel is one. GUI thread.

namespace lumvik {

class ContentClear {
  public:
    virtual ~ContentClear() = default;
    // Stops whatever is alive and drops the lists that hold it; safe to call when already empty.
    virtual void clearContent() = 0;
};

}  // namespace lumvik
