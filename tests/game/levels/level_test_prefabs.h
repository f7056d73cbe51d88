// A small prefab registry for the level tests, independent of the game's own classes: a player
// start, coins, portals, gates and switches that refer to gates. Builders and links append what
// they did to a log, so tests see the order of the passes.
#pragma once

#include "game/levels/prefab_registry.h"

#include <memory>
#include <string>
#include <vector>

namespace levels_test {

using BuildLog = std::vector<std::string>;

Gribo::PrefabRegistry MakeTestRegistry(std::shared_ptr<BuildLog> log = std::make_shared<BuildLog>());

/// The fixture map's path (a good level using every test class).
std::string FixturePath(const std::string& name = "fixture.tmj");
std::string ReadText(const std::string& path);

} // namespace levels_test
