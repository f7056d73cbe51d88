// The boot screen's drawings: the yes and no marks of the sensor lines, the face shown when a
// sensor is missing and the loading spinner. Vector sprites, white, tinted by their images.
#pragma once

#include "engine/render/sprite.h"

namespace Gribo::boot_art {

engine::SpritePtr CheckMark();
engine::SpritePtr CrossMark();
engine::SpritePtr SadFace();
engine::SpritePtr Spinner();

} // namespace Gribo::boot_art
