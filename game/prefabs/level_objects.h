// Builders of the objects a level file places (first pass: their objects, looks and colliders,
// under the parents the level frame made). Their behaviours are added by the level frame's end,
// once every object exists.
#pragma once

namespace Gribo {
class LevelBuild;
struct LevelObject;
} // namespace Gribo

namespace Gribo::prefabs {

void BuildPlayerStart(LevelBuild& build, const LevelObject& object);
void BuildCoin(LevelBuild& build, const LevelObject& object);
void BuildPortal(LevelBuild& build, const LevelObject& object);
void BuildRespawnPoint(LevelBuild& build, const LevelObject& object);
void BuildTransformationBase(LevelBuild& build, const LevelObject& object);
void BuildCameraStopper(LevelBuild& build, const LevelObject& object);

} // namespace Gribo::prefabs
