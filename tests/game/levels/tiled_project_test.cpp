// The editor's project files made from a registry: one class per prefab with its members and
// defaults as Tiled writes them, shared enums once, the map's own class, and the world map's
// classes beside the levels'.
#include "game/levels/tiled_project.h"
#include "game/map/map_file.h"

#include "tests/game/levels/level_test_prefabs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace levels_test {
namespace {

using Json = nlohmann::json;

// The result points into the given array, so the parsed project has to outlive it. A missing name
// gives null, which the callers assert on before they read members.
const Json* TypeNamed(const Json& types, const std::string& name)
{
    for (const Json& type : types)
    {
        if (type["name"] == name)
        {
            return &type;
        }
    }
    return nullptr;
}

TEST(TiledProjectTest, OffersEveryClassWithItsDefaultsAndEachEnumOnce)
{
    const Gribo::PrefabRegistry registry = MakeTestRegistry();
    const std::vector<Gribo::TiledFileClasses> files = Gribo::GameTiledFiles(registry);
    const Json project = Json::parse(Gribo::TiledProjectText(files));
    EXPECT_EQ(project["objectTypesFile"], Gribo::kTiledObjectTypesFile);
    const Json& types = project["propertyTypes"];

    const Json* characters = TypeNamed(types, "CharacterToFind");
    ASSERT_NE(characters, nullptr) << "the map's two character properties share one enum";
    // JSON arrays compare element by element, so the order of the enum's values is checked along
    // with their names.
    EXPECT_EQ((*characters)["values"], Json({"None", "Tutorial", "Harvester", "Hammer", "Trigger", "Super"}));
    // The enum is named after its class and its property: the Gate's "mode" becomes "GateMode",
    // the same name its member gives as propertytype below.
    const Json* mode = TypeNamed(types, "GateMode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ((*mode)["storageType"], "string");

    const Json* level = TypeNamed(types, "Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)["useAs"], Json({"map"}));

    const Json* gate = TypeNamed(types, "Gate");
    ASSERT_NE(gate, nullptr);
    // Members stand in the order of their declaration. Tiled writes colours with alpha first, so
    // opaque white is #ffffffff. The order of keys inside one member does not matter to the
    // comparison.
    const Json expectedMembers = Json::parse(R"([
        {"name": "open", "type": "bool", "value": false},
        {"name": "delaySeconds", "type": "float", "value": 0.5},
        {"name": "tint", "type": "color", "value": "#ffffffff"},
        {"name": "mode", "propertytype": "GateMode", "type": "string", "value": "Slide"}])");
    EXPECT_EQ((*gate)["members"], expectedMembers);
    // An object reference without a target is written as 0.
    EXPECT_EQ((*TypeNamed(types, "Switch"))["members"][0],
              Json::parse(R"({"name": "gate", "type": "object", "value": 0})"));

    // The world map: its own map class, its classes and their enums beside the levels'.
    const Json* worldMap = TypeNamed(types, Gribo::kMapFileClass);
    ASSERT_NE(worldMap, nullptr);
    EXPECT_EQ((*worldMap)["useAs"], Json({"map"}));
    EXPECT_EQ((*worldMap)["members"].size(), Gribo::MapFilePropertyDecls().size());
    EXPECT_EQ((*worldMap)["members"][0],
              Json::parse(R"({"name": "skyTop", "type": "color", "value": "#ff61a8f2"})"));
    const Json* kinds = TypeNamed(types, "SceneryKind");
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ((*kinds)["values"], Json({"tree", "pine", "rock", "bush", "flower"}));
    const Json* island = TypeNamed(types, "Island");
    ASSERT_NE(island, nullptr);
    EXPECT_EQ((*island)["useAs"], Json({"object"}));
    // Alpha comes first here too: ff is alpha, then ff red, e6 green and 73 blue.
    EXPECT_EQ((*island)["members"][1],
              Json::parse(R"({"name": "effectColor", "type": "color", "value": "#ffffe673"})"));

    // insert reports false for a value already in the set, so a second use of an id or a name
    // fails. Level and world map classes share these sets, so a name clash between the two is
    // found as well.
    std::set<int> ids;
    std::set<std::string> names;
    for (const Json& type : types)
    {
        EXPECT_TRUE(ids.insert(type["id"].get<int>()).second) << "property type ids are unique";
        EXPECT_TRUE(names.insert(type["name"].get<std::string>()).second)
            << type["name"] << " is offered twice";
    }

    const Json objectTypes = Json::parse(Gribo::TiledObjectTypesText(files));
    // Only the prefab classes are counted here; the map classes "Level" and the world map's own
    // are not. This is an assertion because the lines below index the array, and reading past the
    // end of a const JSON array is undefined.
    ASSERT_EQ(objectTypes.size(), registry.Classes().size() + Gribo::MapPrefabs().Classes().size());
    // Index 3 follows from the order in MakeTestRegistry: Player 0, Coin 1, Portal 2, Gate 3,
    // Switch 4.
    EXPECT_EQ(objectTypes[3]["name"], "Gate");
    EXPECT_EQ(objectTypes[3]["properties"], expectedMembers);
    // The world map's classes come after the levels', so with five test classes the first of them
    // is at index 5.
    EXPECT_EQ(objectTypes[registry.Classes().size()]["name"], "Island");
}

} // namespace
} // namespace levels_test
