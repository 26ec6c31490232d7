#pragma once
// A shader library: GLSL ES 3.00 sources by function name, one complete shader per function.
// Building a library compiles nothing and needs no GPU, so code without a GL context can ask
// which functions exist; a render pipeline compiles its two functions on the render thread.
//
// Threads: immutable after construction; safe on any thread.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

namespace platform::gpu {

enum class FunctionType { Vertex, Fragment };

// One shader function: its name, stage and complete source (starting with "#version 300 es").
struct Function {
    QString name;
    FunctionType functionType = FunctionType::Fragment;
    QByteArray source;
};

class Library {
  public:
    Library() = default;
    explicit Library(std::map<QString, Function> functions);

    // The named function, or nullptr when the library has none of that name (names are exact).
    std::shared_ptr<const Function> makeFunction(const QString& name) const;
    bool hasFunction(const QString& name) const;
    QStringList functionNames() const;

  private:
    std::map<QString, std::shared_ptr<const Function>> functions_;
};

}  // namespace platform::gpu
