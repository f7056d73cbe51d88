// What --check-level says about the vanishing floors', breakables' and movers' misconfigurations:
// each class's check on an object with its defaults and the case's size, rotation and values.
#include "game/devices/blocks/blocks_prefabs.h"
#include "game/devices/breakables/breakables_prefabs.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/validation_report.h"

#include <gtest/gtest.h>

namespace blocks_test {
namespace {

struct CheckCase
{
    const char* className;
    engine::Vector2 size;
    float rotationDeg;
    const char* floatName; ///< a value set on the object ("" = none)
    float floatValue;
    const char* message; ///< part of the only report line ("" = no error)
};

Gribo::LevelObject ObjectOf(const Gribo::PrefabClass& prefabClass, const CheckCase& c)
{
    Gribo::LevelObject object;
    object.m_id = 7;
    object.m_class = prefabClass.m_name;
    object.m_size = c.size;
    object.m_rotationDeg = c.rotationDeg;
    for (const Gribo::PropertyDecl& decl : prefabClass.m_properties)
    {
        object.m_properties[decl.m_name] = decl.m_default;
    }
    if (*c.floatName != '\0')
    {
        object.m_properties[c.floatName] = c.floatValue;
    }
    return object;
}

class BlocksAndBreakablesChecksTest : public ::testing::TestWithParam<CheckCase>
{};

TEST_P(BlocksAndBreakablesChecksTest, ReportsEachMisconfiguration)
{
    Gribo::PrefabRegistry registry;
    Gribo::RegisterBlocksPrefabs(registry);
    Gribo::RegisterBreakablesPrefabs(registry);
    const CheckCase& c = GetParam();
    const Gribo::PrefabClass* prefabClass = registry.Find(c.className);
    ASSERT_NE(prefabClass, nullptr);
    Gribo::ValidationReport report("level.tmj");
    if (prefabClass->m_check)
    {
        prefabClass->m_check(ObjectOf(*prefabClass, c), report);
    }
    if (*c.message == '\0')
    {
        EXPECT_TRUE(report.Ok()) << report.Text();
        return;
    }
    ASSERT_EQ(report.Lines().size(), 1u) << report.Text();
    EXPECT_NE(report.Lines()[0].find(c.message), std::string::npos) << report.Lines()[0];
}

const CheckCase kCases[] = {
    {"ScaledBlock", {0.0f, 0.0f}, 0.0f, "", 0.0f, ""}, // a point is one cell
    {"ScaledBlock", {2.0f, 1.0f}, 0.0f, "", 0.0f, ""}, // a rectangle of any size
    {"ScaledBlock", {0.1f, 1.0f}, 0.0f, "", 0.0f, "at least 0.25 wide"},
    {"Snake", {4.0f, 3.0f}, 0.0f, "", 0.0f, ""},
    {"Snake", {1.0f, 1.0f}, 0.0f, "", 0.0f, ""}, // a chain of one block
    {"Snake", {0.0f, 0.0f}, 0.0f, "", 0.0f, "rectangle of whole cells"},
    {"Snake", {2.5f, 2.0f}, 0.0f, "", 0.0f, "rectangle of whole cells"},
    {"Snake", {3.0f, 3.0f}, 90.0f, "", 0.0f, "cannot be rotated"},
    {"BreakableWall", {0.0f, 0.0f}, 0.0f, "", 0.0f, "a breakable wall must be a rectangle"},
    {"BreakableWall", {2.0f, 0.5f}, 0.0f, "", 0.0f, ""},
    {"MovingCube", {0.0f, 0.0f}, 0.0f, "travelX", 0.0f, "needs a far end"},
    {"MovingCube", {0.0f, 0.0f}, 0.0f, "travelZ", -2.0f, ""},
    {"TurningStep", {0.0f, 0.0f}, 0.0f, "", 0.0f, "a turning step must be a rectangle"},
    {"ManureBox", {0.0f, 0.0f}, 0.0f, "", 0.0f, "a manure box must be a rectangle"},
    {"GameHammer", {0.0f, 0.0f}, 90.0f, "", 0.0f, ""}, // turned to aim
};
INSTANTIATE_TEST_SUITE_P(Classes, BlocksAndBreakablesChecksTest, ::testing::ValuesIn(kCases));

TEST(SnakeChainTest, RunsClockwiseOnTheMapAroundTheBorderCells)
{
    Gribo::LevelObject object;
    object.m_position = engine::Vector3(0.0f);
    object.m_size = engine::Vector2(3.0f, 2.0f);
    const std::vector<engine::Vector3> chain = Gribo::SnakeChain(object);
    // Top left first (map top is world +z), along the top, down the right side, back along the bottom.
    const std::vector<engine::Vector3> expected = {{-1.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.5f},
                                                   {1.0f, 0.0f, 0.5f},  {1.0f, 0.0f, -0.5f},
                                                   {0.0f, 0.0f, -0.5f}, {-1.0f, 0.0f, -0.5f}};
    EXPECT_EQ(chain, expected);
    object.m_size = engine::Vector2(1.0f, 3.0f);
    EXPECT_EQ(Gribo::SnakeChain(object).size(), 4u) << "a line out and back: 0 1 2 1";
}

} // namespace
} // namespace blocks_test
