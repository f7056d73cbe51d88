// The level's methods that animation events and delayed calls reach by name, registered once per
// run from the game's registration (registering again changes nothing).
#pragma once

namespace Gribo {

void RegisterLevelMethods();

} // namespace Gribo
