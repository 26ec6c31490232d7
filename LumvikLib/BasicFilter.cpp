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

std::shared_ptr<const UniformLayout> standInLayout() {
    static const auto layout = std::make_shared<const UniformLayout>(standInUniforms());
    return layout;
}

BasicFilter::BasicFilter()
    : BasicFilter(QStringLiteral("normalFragmentShader"), 1, standInLayout()) {}

BasicFilter::BasicFilter(QString fragmentFunctionName, int numberOfInputs,
                         const UniformLookupTable& uniforms, QString vertexFunctionName)
    : BasicFilter(std::move(fragmentFunctionName), numberOfInputs,
                  std::make_shared<const UniformLayout>(uniforms), std::move(vertexFunctionName)) {}

BasicFilter::BasicFilter(QString fragmentFunctionName, int numberOfInputs,
                         std::shared_ptr<const UniformLayout> layout, QString vertexFunctionName)
    : fragmentFunctionName_(std::move(fragmentFunctionName)),
      vertexFunctionName_(vertexFunctionName.isEmpty() ? QStringLiteral("normalVertexShader")
                                                       : std::move(vertexFunctionName)),
      numberOfInputs_(numberOfInputs),
      uniformSettings_(std::move(layout)) {}

BasicFilter::~BasicFilter() = default;

}  // namespace lumvik
