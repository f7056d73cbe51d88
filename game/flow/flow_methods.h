// The flow's methods that delayed calls and animation events reach by name, registered once per
// run from the game's registration (registering again changes nothing).
#pragma once

namespace Gribo {

void RegisterFlowMethods();

} // namespace Gribo
