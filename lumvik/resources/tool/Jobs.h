#pragma once
// Runs independent generation steps on a few threads. Each step reports success; the run fails
// when any step does. Steps must not share mutable state.

#include <QString>
#include <functional>
#include <vector>

namespace content {

class Jobs {
  public:
    void add(const QString& name, std::function<bool()> step);
    // Runs every step on up to threads threads; false when any step failed.
    bool run(int threads);
    size_t size() const { return steps_.size(); }

  private:
    std::vector<std::pair<QString, std::function<bool()>>> steps_;
};

}  // namespace content
