// What --check-level says of a drone level whose wiring is broken: each case clears one object
// reference of the working fixture and expects that object's line in the report.
#include "game/levels/level_prefabs.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "tests/game/devices/drones/fixture_level.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace devices_test {
namespace {

struct BrokenWiring
{
    const char* property;
    int target;       ///< the referenced object id cleared (its first use in the file)
    const char* line; ///< expected in the report
};

const BrokenWiring kBrokenWirings[] = {
    {"firstStation", 2, "object 5 (Drone) property 'firstStation'"},
    {"splatter1", 8, "object 6 (DroneBomb) property 'splatter1'"},
    {"myStation", 2,
     "object 11 (PushButton) property 'myStation': a Move button must name the station the "
     "drone leaves"},
    {"pickup", 4,
     "object 10 (PushButton) property 'pickup': a Get button must name the station above its bomb"},
    {"bomb", 6, "object 10 (PushButton) property 'bomb': a Get button must name the bomb it fetches"},
    {"station", 2,
     "object 10 (PushButton) property 'station': a push button's action must name the station of "
     "a drone"},
};

class DroneChecksTest : public ::testing::TestWithParam<BrokenWiring>
{};

TEST_P(DroneChecksTest, AClearedReferenceIsReportedOnItsObject)
{
    const std::string path = DeviceFixturePath("drones", "drones_fixture.tmj");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const BrokenWiring& c = GetParam();
    const std::regex reference("(\"name\":\"" + std::string(c.property) +
                               "\",\\s*\"type\":\"object\",\\s*\"value\":)" + std::to_string(c.target) +
                               "\\b");
    const std::string broken =
        std::regex_replace(text.str(), reference, "$010", std::regex_constants::format_first_only);
    ASSERT_NE(broken, text.str()) << "the fixture holds the reference";

    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    const Gribo::LevelReadResult read = Gribo::ReadLevelText(broken, path, registry);
    EXPECT_EQ(read.m_file, nullptr) << "the level is refused";
    EXPECT_NE(read.m_report.Text().find(c.line), std::string::npos) << read.m_report.Text();
}

INSTANTIATE_TEST_SUITE_P(Wirings, DroneChecksTest, ::testing::ValuesIn(kBrokenWirings));

} // namespace
} // namespace devices_test
