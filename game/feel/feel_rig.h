// The feel of play on the level's ball: knocks per surface, the rolling loop, the particles of
// fast side hits, the bumpers' kick and the wall marks with their pool. Built once the world box
// exists, so its walls get their own knock.
#pragma once

namespace Gribo {
class LevelBuild;
}

namespace Gribo::prefabs {
struct LevelRig;
}

namespace Gribo::feel {

/// The bumpers' tag: BumperControl kicks only from colliders carrying it.
inline constexpr const char* kBumperTag = "Bumper";

void AddPlayerFeel(LevelBuild& build, prefabs::LevelRig& rig);

} // namespace Gribo::feel
