#pragma once
// The shipped catalogues that the tools read, behind an interface so tests can give their own.
// GUI thread.

#include <memory>

#include "lumvik/model/Project.h"

namespace lumvik {

class ToolCatalogue {
  public:
    virtual ~ToolCatalogue() = default;
    // A fresh copy of the first template of the first text-animation category, or null when the
    // catalogue has none.
    virtual ProjectPtr firstTextTemplate() const = 0;
    // A fresh project of the template at (category, index) of the template catalogue, or null.
    virtual ProjectPtr templateProject(int category, int index) const = 0;
};

// The catalogues of SharedManager::shared().
class SharedToolCatalogue : public ToolCatalogue {
  public:
    ProjectPtr firstTextTemplate() const override;
    ProjectPtr templateProject(int category, int index) const override;
};

}  // namespace lumvik
