#pragma once
// The base of every filter: the names of its vertex and fragment functions in the shader library,
// the number of input textures it reads, and its uniform values.
//
// This is the GPU-free part. The GPU side (pipeline states made from the two functions, drawing
// with renderOver / renderReplace / clear) belongs on this class as well and arrives with the
// render device; nothing here draws.
//
// Threads: the names are fixed at construction and may be read from any thread; the uniform
// settings carry their own lock (see ShaderUniformSettings). Filters are shared through
// std::shared_ptr; FilterRegistry makes them by class name.

#include <QString>
#include <memory>

#include "LumvikLib/ShaderUniformSettings.h"

namespace lumvik {

class FilterRegistry;

// The uniforms the project model sets on a filter: "tween", "opacity", the four colours
// ("bgColor", "startColor", "endColor", "textColor", each a Float4) and the four edges ("left",
// "right", "top", "bottom"), in that member order. The table the registry's stand-ins and the
// pass-through filter use until each filter class declares its own.
UniformLookupTable standInUniforms();
// The layout of standInUniforms(), made once and shared by every stand-in filter.
std::shared_ptr<const UniformLayout> standInLayout();

class BasicFilter {
  public:
    // The pass-through filter: "normalFragmentShader" over "normalVertexShader", one input, the
    // stand-in uniforms.
    BasicFilter();
    // An empty vertexFunctionName means "normalVertexShader".
    BasicFilter(QString fragmentFunctionName, int numberOfInputs,
                const UniformLookupTable& uniforms, QString vertexFunctionName = {});
    BasicFilter(QString fragmentFunctionName, int numberOfInputs,
                std::shared_ptr<const UniformLayout> layout, QString vertexFunctionName = {});
    virtual ~BasicFilter();

    BasicFilter(const BasicFilter&) = delete;
    BasicFilter& operator=(const BasicFilter&) = delete;

    const QString& fragmentFunctionName() const { return fragmentFunctionName_; }
    const QString& vertexFunctionName() const { return vertexFunctionName_; }
    // How many input textures the fragment function reads.
    int numberOfInputs() const { return numberOfInputs_; }
    // The class name the filter was made under by FilterRegistry; "BasicFilter" otherwise.
    const QString& className() const { return className_; }

    ShaderUniformSettings& uniformSettings() { return uniformSettings_; }
    const ShaderUniformSettings& uniformSettings() const { return uniformSettings_; }

  private:
    friend class FilterRegistry;

    QString fragmentFunctionName_;
    QString vertexFunctionName_;
    int numberOfInputs_;
    QString className_ = QStringLiteral("BasicFilter");
    ShaderUniformSettings uniformSettings_;
};

}  // namespace lumvik
