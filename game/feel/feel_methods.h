// The feel behaviours' methods reached by name (delayed calls).
#pragma once

namespace Gribo {

void RegisterFeelMethods();

} // namespace Gribo
