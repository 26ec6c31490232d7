#pragma once
// Makes filters by their exact class name (case-sensitive), as templates and saved projects name
// them. Each filter class registers a factory under its name (the library's own classes are in
// before first use, see FilterClasses.h); abstract bases and BasicFilter are not makeable.
//
// Threads: every function may be called from any thread.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "LumvikLib/BasicFilter.h"

namespace lumvik {

class FilterRegistry {
  public:
    using Factory = std::function<std::shared_ptr<BasicFilter>()>;

    // A new filter whose className() is className, or nullptr when no factory has that name (or
    // the factory made nothing, which it logs).
    static std::shared_ptr<BasicFilter> make(const QString& className);
    static bool contains(const QString& className);
    // Every makeable name, sorted.
    static QStringList names();
    // Registers factory under className, replacing an earlier one of that name. An empty name or
    // an empty factory is refused with a warning.
    static void add(const QString& className, Factory factory);
};

}  // namespace lumvik
