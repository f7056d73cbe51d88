// The pieces every level has, whatever its file places: the level controller and its screens,
// the player rig, the follow camera, the world boundaries with the screen glass, tilt gravity,
// light, sky and the post-processing looks.
#pragma once

namespace Gribo {
class LevelBuild;
}

namespace Gribo::prefabs {

/// Before the objects: the parents and level-wide objects the objects' builders use.
void BeginLevelFrame(LevelBuild& build);
/// After every object: the behaviours, wired to what the objects made.
void EndLevelFrame(LevelBuild& build);

} // namespace Gribo::prefabs
