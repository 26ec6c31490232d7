/*
 * Builds the name-to-slot tables that filter classes declare for their uniforms, and copies field
 * values into uniforms by name, logging a warning when the settings refuse the name.
 */
#include "LumvikLib/FilterUniforms.h"

#include <QDebug>

namespace lumvik {

std::shared_ptr<const UniformLayout> makeUniformLayout(
    std::initializer_list<std::pair<const char*, UniformType>> members) {
    UniformLookupTable table;
    int index = 0;
    // The index advances for each entry, so {"a", "b", "c"} gives 0, 1, 2. A repeated name keeps
    // only its last position: {"a", "b", "a"} leaves a at 2 and b at 1.
    for (const auto& [name, type] : members) table[QString::fromLatin1(name)] = {index++, type};
    return std::make_shared<const UniformLayout>(table);
}

namespace {

void warnUndeclared(const char* kind, const char* name) {
    qWarning().noquote()
        << QStringLiteral("filter: the %1 uniform \"%2\" that a field mirrors is not declared")
               .arg(QLatin1String(kind), QLatin1String(name));
}

}  // namespace

void mirrorFloat(ShaderUniformSettings& settings, const char* name, float value) {
    if (!settings.setFloat(QString::fromLatin1(name), value)) warnUndeclared("float", name);
}

void mirrorColor(ShaderUniformSettings& settings, const char* name, const Color& value) {
    if (!settings.setColor(QString::fromLatin1(name), value)) warnUndeclared("colour", name);
}

}  // namespace lumvik
