#pragma once
// Registers the library's filter classes with FilterRegistry, each under exactly its class name.
// FilterRegistry does this itself before its first use; nothing else needs to call it.
//
// Threads: any.

#include <QString>
#include <functional>
#include <memory>

#include "LumvikLib/FilterRegistry.h"

namespace lumvik {

// Every concrete filter class of the library: 50 names.
void registerFilterClasses();

// A factory that makes a filter and gives it only when the shader library has both of its
// functions; otherwise it gives nothing, with one log line naming the class and the function.
FilterRegistry::Factory factoryCheckingShaders(const QString& className,
                                               std::function<std::shared_ptr<BasicFilter>()> make);

// Registers F, made by its parameterless constructor, under className.
template <class F>
void registerFilterClass(const QString& className) {
    FilterRegistry::add(className, factoryCheckingShaders(className, [] {
                            return std::static_pointer_cast<BasicFilter>(std::make_shared<F>());
                        }));
}

}  // namespace lumvik
