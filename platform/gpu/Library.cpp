/*
 * Wraps each shader function in a shared pointer once, so that lookups by exact name hand out the
 * same object.
 */
#include "platform/gpu/Library.h"

namespace platform::gpu {

Library::Library(std::map<QString, Function> functions) {
    // The map came by value, so each function is moved out; only its key is copied.
    for (auto& [name, function] : functions)
        functions_.emplace(name, std::make_shared<const Function>(std::move(function)));
}

std::shared_ptr<const Function> Library::makeFunction(const QString& name) const {
    const auto it = functions_.find(name);
    return it == functions_.end() ? nullptr : it->second;
}

bool Library::hasFunction(const QString& name) const {
    return functions_.contains(name);
}

QStringList Library::functionNames() const {
    QStringList names;
    for (const auto& entry : functions_) names.append(entry.first);
    return names;
}

}  // namespace platform::gpu
