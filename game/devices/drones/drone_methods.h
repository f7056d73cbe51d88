// The drone family's methods reached by name (animation events).
#pragma once

namespace Gribo {

void RegisterDroneMethods();

} // namespace Gribo
