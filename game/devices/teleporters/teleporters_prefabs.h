// The level class of the teleporters: Teleporter.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterTeleportersPrefabs(PrefabRegistry& registry);

} // namespace Gribo
