#pragma once
// Helpers for the filter classes: the uniform table a class declares for its fragment function,
// and the fields that mirror a uniform of the same name (every write of the field is followed by
// the same write to the uniform; a value set into the uniform by name leaves the field alone).
//
// Threads: any; the writes go through the settings' own lock.

#include <initializer_list>
#include <memory>
#include <utility>

#include "LumvikLib/Color.h"
#include "LumvikLib/ShaderUniformSettings.h"

namespace lumvik {

// A layout whose members are the given names and types, in this order (member index = position
// in the list). It must equal the fragment function's uniform block.
std::shared_ptr<const UniformLayout> makeUniformLayout(
    std::initializer_list<std::pair<const char*, UniformType>> members);

// Write a mirrored field's value to its uniform. The fragment functions declare every uniform
// that their classes mirror, so a refusal means the class and its shader disagree: logged.
void mirrorFloat(ShaderUniformSettings& settings, const char* name, float value);
void mirrorColor(ShaderUniformSettings& settings, const char* name, const Color& value);

}  // namespace lumvik
