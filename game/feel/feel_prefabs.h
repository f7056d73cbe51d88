// The feel's level classes: Bumper, HelpPanel with its HelpVolume rectangles, and the decor
// (RandomDecor, SpinningDecor, ScrollingDecor).
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterFeelPrefabs(PrefabRegistry& registry);

} // namespace Gribo
