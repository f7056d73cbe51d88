// How a Canon level object is built: the canon with its coins, the court's starter ring and
// fence, its camera stopper, the score panel and the win banner.
#pragma once

namespace Gribo {
class LevelBuild;
struct LevelObject;
} // namespace Gribo

namespace Gribo::prefabs {

void BuildCanon(LevelBuild& build, const LevelObject& object);

} // namespace Gribo::prefabs
