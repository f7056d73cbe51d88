// The menus' methods that animation events reach by name. RegisterMenuMethods is called once from
// the game's registration; further calls change nothing.
#pragma once

namespace Gribo {

void RegisterMenuMethods();

} // namespace Gribo
