// The player behaviours' methods that delayed calls reach by name.
#pragma once

namespace Gribo {

/// Registers them once; later calls do nothing.
void RegisterPlayerMethods();

} // namespace Gribo
