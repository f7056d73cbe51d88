// The level classes of the switches' family: TriggerButton, TriggerButtonListener, Gate,
// ClosedArea and SuperBases.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterSwitchesPrefabs(PrefabRegistry& registry);

} // namespace Gribo
