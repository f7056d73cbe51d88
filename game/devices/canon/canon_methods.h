// The canon minigame's methods reached by name (delayed calls and animation events).
#pragma once

namespace Gribo {

void RegisterCanonMethods();

} // namespace Gribo
