#include "LumvikLib/BasicFilter.h"

#include <utility>

namespace lumvik {

UniformLookupTable standInUniforms() {
    return {
        {QStringLiteral("tween"), {0, UniformType::Float}},
        {QStringLiteral("opacity"), {1, UniformType::Float}},
        {QStringLiteral("bgColor"), {2, UniformType::Float4}},
        {QStringLiteral("startColor"), {3, UniformType::Float4}},
        {QStringLiteral("endColor"), {4, UniformType::Float4}},
        {QStringLiteral("textColor"), {5, UniformType::Float4}},
        {QStringLiteral("left"), {6, UniformType::Float}},
        {QStringLiteral("right"), {7, UniformType::Float}},
        {QStringLiteral("top"), {8, UniformType::Float}},
        {QStringLiteral("bottom"), {9, UniformType::Float}},
    };
}

BasicFilter::BasicFilter()
    : BasicFilter(QStringLiteral("normalFragmentShader"), 1, standInUniforms()) {}

BasicFilter::BasicFilter(QString fragmentFunctionName, int numberOfInputs,
                         const UniformLookupTable& uniforms, QString vertexFunctionName)
    : fragmentFunctionName_(std::move(fragmentFunctionName)),
      vertexFunctionName_(vertexFunctionName.isEmpty() ? QStringLiteral("normalVertexShader")
                                                       : std::move(vertexFunctionName)),
      numberOfInputs_(numberOfInputs),
      uniformSettings_(uniforms) {}

BasicFilter::~BasicFilter() = default;

}  // namespace lumvik
