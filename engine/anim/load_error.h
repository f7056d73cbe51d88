// A problem found while reading an animation file: which file, where in it (a field path such as
// "layers[0].states[2].speed") and what is wrong. A file with any error is refused whole, so a
// caller that gets errors back knows that nothing of that file was kept.
#pragma once

#include "engine/core/json_fields.h"

namespace engine {

using AnimationLoadError = JsonFieldError;

} // namespace engine
