#pragma once
// What the tool bar reports to the editor: the title of the item tapped. GUI thread.

#include <QString>

namespace lumvik {

class ToolViewDelegate {
  public:
    virtual ~ToolViewDelegate() = default;
    virtual void didSelectTool(const QString& title) = 0;
};

}  // namespace lumvik
