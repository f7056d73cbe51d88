// The flies' level class (Fly) and the methods it calls by name.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterFlyPrefabs(PrefabRegistry& registry);
void RegisterFlyMethods();

} // namespace Gribo
