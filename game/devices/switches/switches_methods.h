// The switches' methods called by name (delayed calls).
#pragma once

namespace Gribo {

void RegisterSwitchesMethods();

} // namespace Gribo
