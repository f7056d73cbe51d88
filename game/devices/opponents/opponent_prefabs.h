// The opponents' level classes (Opponent, OpponentTrigger), their look and the methods they call by name.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterOpponentPrefabs(PrefabRegistry& registry);
void RegisterOpponentMethods();

} // namespace Gribo
