#include "LumvikLib/FilterRegistry.h"

#include <QDebug>
#include <map>
#include <mutex>

#include "LumvikLib/FilterClasses.h"

namespace lumvik {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<QString, FilterRegistry::Factory> factories;
};

// Set while registerFilterClasses() runs on this thread, whose add() calls must not wait for
// the registration they are part of.
thread_local bool registeringFilterClasses = false;

// The registry with the library's own classes in it: they go in before anything else is read or
// added, so a later add() of the same name replaces the library's class and not the reverse.
Registry& registry() {
    static Registry instance;
    static std::once_flag filled;
    if (!registeringFilterClasses) {
        std::call_once(filled, [] {
            registeringFilterClasses = true;
            registerFilterClasses();
            registeringFilterClasses = false;
        });
    }
    return instance;
}

}  // namespace

std::shared_ptr<BasicFilter> FilterRegistry::make(const QString& className) {
    Factory factory;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        const auto it = r.factories.find(className);
        if (it == r.factories.end()) return nullptr;
        factory = it->second;
    }
    // Called unlocked so that a factory may itself use the registry. A factory that makes
    // nothing logs its own reason.
    std::shared_ptr<BasicFilter> filter = factory();
    if (!filter) return nullptr;
    filter->className_ = className;
    return filter;
}

bool FilterRegistry::contains(const QString& className) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.factories.contains(className);
}

QStringList FilterRegistry::names() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    QStringList result;
    result.reserve(static_cast<qsizetype>(r.factories.size()));
    for (const auto& [name, factory] : r.factories) result.append(name);
    return result;
}

void FilterRegistry::add(const QString& className, Factory factory) {
    if (className.isEmpty() || !factory) {
        qWarning().noquote() << QStringLiteral("FilterRegistry: refused to register \"%1\": %2")
                                    .arg(className, factory ? QStringLiteral("empty name")
                                                            : QStringLiteral("no factory"));
        return;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.factories[className] = std::move(factory);
}

}  // namespace lumvik
