// What --check-level says about misplaced gears, cages and opponent triggers: each damaged copy of
// a fixture level is refused with a line naming the object and what is wrong.
#include "game/levels/level_prefabs.h"
#include "game/levels/level_reader.h"
#include "game/levels/prefab_registry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace device_test {
namespace {

// One way to spoil a fixture. m_damage edits the map's object array in place, so it may change,
// add or remove objects. m_message is looked for as a substring of the report, and m_what only
// labels a failure.
struct CheckCase
{
    const char* m_fixture;
    const char* m_what;
    std::function<void(nlohmann::json& objects)> m_damage;
    const char* m_message;
};

// Returns a reference into the array, so that edits through it reach the map that is read
// afterwards. A missing id marks the test as failed but does not stop it; the first object then
// stands in, which needs an array that is not empty.
nlohmann::json& ObjectWithId(nlohmann::json& objects, int id)
{
    for (nlohmann::json& object : objects)
    {
        if (object["id"] == id)
        {
            return object;
        }
    }
    ADD_FAILURE() << "no object " << id;
    return objects[0];
}

// Turns a rectangle into what Tiled writes for a point: no width, no height and the point flag.
void Unsize(nlohmann::json& object)
{
    object["width"] = 0;
    object["height"] = 0;
    object["point"] = true;
}

class CreatureChecksTest : public testing::TestWithParam<CheckCase>
{};

TEST_P(CreatureChecksTest, ADamagedLevelIsRefusedWithItsReason)
{
    const CheckCase& c = GetParam();
    const std::string path = std::string(GRIBO_SOURCE_DIR) + "/" + c.m_fixture;
    std::ifstream in(path);
    nlohmann::json map = nlohmann::json::parse(in);
    // The edit happens inside map itself, before it is dumped to text. It counts on the last layer
    // being the one that holds the objects.
    c.m_damage(map["layers"].back()["objects"]);

    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    // The damaged text is read from memory under the fixture's path, so the file on disk stays as
    // it is for the other cases.
    const Gribo::LevelReadResult read = Gribo::ReadLevelText(map.dump(), path, registry);
    EXPECT_FALSE(read.m_report.Ok()) << c.m_what;
    EXPECT_NE(read.m_report.Text().find(c.m_message), std::string::npos) << c.m_what << ":\n"
                                                                         << read.m_report.Text();
}

// In gears.tmj, object 2 is the cage, 3 the group and 4 a gear. Pointing the group's cage at 4, or
// the gear's group at 2, gives a reference to an object that exists but has the wrong type. These
// two cases write to properties[0], so the fixture must keep that property first.
const CheckCase kChecks[] = {
    {"tests/game/devices/gears/gears.tmj", "a gear group without its cage",
     [](nlohmann::json& objects) { ObjectWithId(objects, 3).erase("properties"); },
     "object 3 (GearGroup) property 'cage'"},
    {"tests/game/devices/gears/gears.tmj", "a gear group whose cage is a gear",
     [](nlohmann::json& objects) { ObjectWithId(objects, 3)["properties"][0]["value"] = 4; },
     "object 3 (GearGroup) property 'cage'"},
    {"tests/game/devices/gears/gears.tmj", "a gear in a group that is a cage",
     [](nlohmann::json& objects) { ObjectWithId(objects, 4)["properties"][0]["value"] = 2; },
     "object 4 (GearBumper) property 'group'"},
    {"tests/game/devices/gears/gears.tmj", "a cage without a size",
     [](nlohmann::json& objects) { Unsize(ObjectWithId(objects, 2)); },
     "a gear cage must be a rectangle with a size"},
    {"tests/game/devices/gears/gears.tmj", "two gear groups",
     [](nlohmann::json& objects) {
         // A copy, not a reference: push_back may move the array's elements. It gets an id of its
         // own so that the two groups do not share id 3.
         nlohmann::json second = ObjectWithId(objects, 3);
         second["id"] = 50;
         objects.push_back(second);
     },
     "GearGroup"},
    {"tests/game/devices/opponents/opponents.tmj", "an opponent trigger without a size",
     [](nlohmann::json& objects) { Unsize(ObjectWithId(objects, 2)); },
     "an opponent trigger must be a rectangle with a size"},
    {"tests/game/devices/flies/flies.tmj", "a fly with no steering ray",
     [](nlohmann::json& objects) {
         // The braces make an array of one property object, which replaces the whole list.
         ObjectWithId(objects, 2)["properties"] = {{{"name", "steeringRays"}, {"type", "int"}, {"value", 0}}};
     },
     "object 2 (Fly) property 'steeringRays'"},
};
INSTANTIATE_TEST_SUITE_P(Misplaced, CreatureChecksTest, testing::ValuesIn(kChecks));

} // namespace
} // namespace device_test
