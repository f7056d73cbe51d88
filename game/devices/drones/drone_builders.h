// How the drone family's level objects are built: roots and looks first, then (once every object
// exists) the behaviours that point at stations, bombs, splatters and coins.
#pragma once

namespace Gribo {
class LevelBuild;
struct LevelObject;
} // namespace Gribo

namespace Gribo::prefabs {

void BuildDroneStation(LevelBuild& build, const LevelObject& object);
void BuildDrone(LevelBuild& build, const LevelObject& object);
void LinkDrone(LevelBuild& build, const LevelObject& object);
void BuildDroneBomb(LevelBuild& build, const LevelObject& object);
void LinkDroneBomb(LevelBuild& build, const LevelObject& object);
void BuildDroneSplatter(LevelBuild& build, const LevelObject& object);
void LinkDroneSplatter(LevelBuild& build, const LevelObject& object);
void BuildPushButton(LevelBuild& build, const LevelObject& object);
void LinkPushButton(LevelBuild& build, const LevelObject& object);

} // namespace Gribo::prefabs
