// The map's methods reached by name: the islands' animation events and the controller's delayed calls.
#pragma once

namespace Gribo {

void RegisterMapMethods();

} // namespace Gribo
