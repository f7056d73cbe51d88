// The tile puzzle in a fixture level: tiles turned by the ball landing on them, the manager's
// victory and failure on the gate, and the misconfigurations the level check reports.
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/math/euler.h"
#include "game/devices/puzzle/simple_base_manager.h"
#include "game/devices/puzzle/simple_base_turn.h"
#include "tests/game/devices/switches/device_level.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace switches_test {
namespace {

using Angle = Gribo::SimpleBaseTurn::SpecialAngleOne;

const Vector3 kTileRight(-2.5f, 0.0f, 0.5f); // correct when pointing Right
const Vector3 kTileTwoWay(0.5f, 0.0f, 0.5f); // correct Up or Bottom, starts Right

class PuzzleTest : public ::testing::Test
{
protected:
    PuzzleTest() : level(FixturePath("puzzle", "puzzle.tmj")) {}

    Gribo::SimpleBaseTurn& Tile(int id)
    {
        return *level.Find("Tile " + std::to_string(id)).GetComponent<Gribo::SimpleBaseTurn>();
    }
    /// Drops the ball straight onto the tile, then rolls it away to the floor beside the puzzle.
    void Land(const Vector3& tile)
    {
        level.Launch(tile + Vector3(0.0f, 0.4f, 0.0f), Vector3(0.0f), 40);
        level.Launch(Vector3(-3.5f, 0.25f, -2.5f), Vector3(0.0f), 5);
    }
    bool GateStands() { return level.Find("Gate 5").ActiveSelf(); }

    DeviceLevel level;
};

TEST_F(PuzzleTest, LandingFromAboveTurnsTheTileAQuarterTurn)
{
    ASSERT_EQ(Tile(3).p_currentSpecialAngle(), Angle::Up);
    EXPECT_FALSE(Tile(3).m_isOk);
    EXPECT_EQ(Tile(3).m_index, 0) << "indexed by the manager before the first frame";
    EXPECT_EQ(Tile(4).m_index, 1);
    Land(kTileRight);
    EXPECT_EQ(Tile(3).p_currentSpecialAngle(), Angle::Right);
    EXPECT_TRUE(Tile(3).m_isOk);
    const engine::Transform* arrow = level.Find("Tile 3").GetTransform().Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    const Vector3 pointing = arrow->LocalRotation() * Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(pointing.x, 1.0f, 1e-4f) << "the arrow turned from up the map to its right";
    EXPECT_TRUE(GateStands()) << "the other tile is still wrong";
}

TEST_F(PuzzleTest, RollingOntoATileFromTheSidePlaysButDoesNotTurnIt)
{
    level.Launch(kTileRight + Vector3(-1.2f, 0.25f, 0.0f), Vector3(2.0f, 0.0f, 0.0f), 25);
    EXPECT_EQ(Tile(3).p_currentSpecialAngle(), Angle::Up);
}

TEST_F(PuzzleTest, AHopOnATileTurnsItOnce)
{
    level.Launch(kTileRight + Vector3(0.0f, 0.3f, 0.0f), Vector3(0.0f), 60);
    ASSERT_EQ(Tile(3).p_currentSpecialAngle(), Angle::Right) << "set down on it: one landing";
    // The phone pushed sharply for a frame: the ball hops off the tile and lands on it again.
    engine::InputService& input = level.Game().Input();
    input.SetGyroEnabled(true);
    input.SetSimulatedUserAcceleration(Vector3(0.0f, 0.0f, -1.0f));
    level.Steps(2);
    input.SetSimulatedUserAcceleration(Vector3(0.0f));
    level.Steps(90);
    EXPECT_EQ(Tile(3).p_currentSpecialAngle(), Angle::Bottom)
        << "the landing's small bounce does not turn it again";
}

TEST_F(PuzzleTest, SolvingHidesTheGateAndBreakingTheSolutionPutsItBack)
{
    Land(kTileRight);
    Land(kTileTwoWay); // Right -> Bottom: solved
    EXPECT_TRUE(Gribo::SimpleBaseManager::p_me()->p_isSoundOk());
    EXPECT_FALSE(GateStands());
    // The way through is open: the ball rolls where the gate stood.
    level.Launch(Vector3(2.0f, 0.25f, 0.5f), Vector3(3.0f, 0.0f, 0.0f), 40);
    EXPECT_GT(level.Ball().GetTransform().Position().x, 3.2f) << "a standing gate stops it at 2.75";

    Land(kTileTwoWay); // Bottom -> Left: broken
    EXPECT_FALSE(Gribo::SimpleBaseManager::p_me()->p_isSoundOk());
    EXPECT_TRUE(GateStands());
    Land(kTileTwoWay); // Left -> Up: correct a second time in one revolution
    EXPECT_FALSE(GateStands());
}

struct ConfigCase
{
    int objectId;
    const char* property;
    const char* type;
    const char* value;
    const char* message;
};

const ConfigCase kConfigCases[] = {
    {6, "target", "object", "0", "object 6 (SimpleBaseManagerWall) property 'target'"},
    {6, "target", "object", "3", "object 6 (SimpleBaseManagerWall) property 'target'"},
    {3, "correctAngle", "int", "0", "object 3 (SimpleBaseTurn) property 'correctAngle'"},
    {3, "correctAngle", "int", "16", "object 3 (SimpleBaseTurn) property 'correctAngle'"},
    {4, "startAngle", "string", "\"Sideways\"", "object 4 (SimpleBaseTurn) property 'startAngle'"},
};

class PuzzleCheckTest : public ::testing::TestWithParam<ConfigCase>
{};

TEST_P(PuzzleCheckTest, EachMisconfigurationHasItsMessage)
{
    const ConfigCase& c = GetParam();
    const std::string report =
        CheckReportWith(FixturePath("puzzle", "puzzle.tmj"), c.objectId, c.property, c.type, c.value);
    EXPECT_NE(report.find(c.message), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Config, PuzzleCheckTest, ::testing::ValuesIn(kConfigCases));

} // namespace
} // namespace switches_test
