// The editor's project files made from a registry: one class per prefab with its members and
// defaults as Tiled writes them, shared enums once, and the map's own class.
#include "game/levels/tiled_project.h"

#include "tests/game/levels/level_test_prefabs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace levels_test {
namespace {

using Json = nlohmann::json;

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
    const Json project = Json::parse(Gribo::TiledProjectText(MakeTestRegistry()));
    EXPECT_EQ(project["objectTypesFile"], Gribo::kTiledObjectTypesFile);
    const Json& types = project["propertyTypes"];

    const Json* characters = TypeNamed(types, "CharacterToFind");
    ASSERT_NE(characters, nullptr) << "the map's two character properties share one enum";
    EXPECT_EQ((*characters)["values"], Json({"None", "Tutorial", "Harvester", "Hammer", "Trigger", "Super"}));
    const Json* mode = TypeNamed(types, "GateMode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ((*mode)["storageType"], "string");

    const Json* level = TypeNamed(types, "Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)["useAs"], Json({"map"}));

    const Json* gate = TypeNamed(types, "Gate");
    ASSERT_NE(gate, nullptr);
    const Json expectedMembers = Json::parse(R"([
        {"name": "open", "type": "bool", "value": false},
        {"name": "delaySeconds", "type": "float", "value": 0.5},
        {"name": "tint", "type": "color", "value": "#ffffffff"},
        {"name": "mode", "propertytype": "GateMode", "type": "string", "value": "Slide"}])");
    EXPECT_EQ((*gate)["members"], expectedMembers);
    EXPECT_EQ((*TypeNamed(types, "Switch"))["members"][0],
              Json::parse(R"({"name": "gate", "type": "object", "value": 0})"));

    std::set<int> ids;
    for (const Json& type : types)
    {
        EXPECT_TRUE(ids.insert(type["id"].get<int>()).second) << "property type ids are unique";
    }

    const Json objectTypes = Json::parse(Gribo::TiledObjectTypesText(MakeTestRegistry()));
    ASSERT_EQ(objectTypes.size(), 5u);
    EXPECT_EQ(objectTypes[3]["name"], "Gate");
    EXPECT_EQ(objectTypes[3]["properties"], expectedMembers);
}

} // namespace
} // namespace levels_test
