// Internal to engine/anim: animation files are read through the engine's one content reader,
// which names the field of every complaint ("layers[0].states[2].speed: must be between ...").
#pragma once

#include "engine/anim/load_error.h"
#include "engine/core/json_fields.h"

namespace engine::anim_detail {

using JsonReader = engine::JsonFields;
using engine::ParseJson;

} // namespace engine::anim_detail
