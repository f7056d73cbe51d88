// The light of a level: its sky preset (sky colours, sun, ambient light) and the two picture
// looks, the normal one and the one of a broken screen.
#pragma once

#include "engine/render/post_process_volume.h"

namespace engine {
class Scene;
}

namespace Gribo {
struct LevelFile;
}

namespace Gribo::prefabs {

/// The names a level's "sky" property may take; an unknown one falls back to "day" with a warning.
inline constexpr const char* kSkyPresets[] = {"day", "meadow", "dusk", "forge", "night"};

/// Sky, sun and ambient light of the file's preset; the sun's shadows reach shadowDistance.
void ApplySky(engine::Scene& scene, const LevelFile& file, float shadowDistance);
engine::PostProcessProfile StandardLook();
/// Grey, darker, closed in: the glass has broken.
engine::PostProcessProfile GameOverLook();

} // namespace Gribo::prefabs
