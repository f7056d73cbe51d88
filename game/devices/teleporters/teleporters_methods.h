// The teleporters' methods called by name (delayed calls).
#pragma once

namespace Gribo {

void RegisterTeleportersMethods();

} // namespace Gribo
