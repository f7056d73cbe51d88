// The canon's, the drones', the flies', the gears' and the opponents' looks come from the model
// library: in the levels as built none is a stand-in, and every part a behaviour moves, tints or
// swaps hangs, with its renderer, under the object the behaviour drives.
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/devices/drones/drone_looks.h"
#include "tests/game/devices/drones/fixture_level.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using devices_test::DeviceFixturePath;
using devices_test::FixtureLevel;

struct DeviceFixture
{
    const char* family;
    const char* file;
    const char* scene;
    /// The driven object (path in the scene) and the model's node that must hang under it.
    std::vector<std::pair<const char*, const char*>> parts;
};

const DeviceFixture kFixtures[] = {
    {"canon",
     "canon_fixture.tmj",
     "CanonLooks",
     {{"Canon 1/Body", "Carriage"}, {"Canon 1/Body/Barrel", "Tube"}, {"Canon 1/Body/Wick", "Cord"}}},
    {"drones",
     "drones_fixture.tmj",
     "DroneLooks",
     {{"Drone 5/Body/Helix", "Rotor"},
      {"Drone 5/Body/Clamps/ClampLeft", "JawLeft"},
      {"Drone 5/Body/Clamps/ClampRight", "JawRight"},
      {"PushButton 10/Head", "Cap"},
      {"Bomb 6/Shape", "Can"},
      {"Splatter 8/Splat", "Blot"}}},
    {"drones",
     "devices_crowd.tmj",
     "CrowdLooks",
     {{"Fly 13/Hover/Graphics/WingLeft", "WingBladeLeft"},
      {"Fly 13/Hover/Graphics/WingRight", "WingBladeRight"},
      {"Fly 13/Broken/Rear", "RearPiece"},
      {"Fly 13/Broken/Head", "HeadPiece"},
      {"Fly 13/Broken/WingLeft", "WingPieceLeft"},
      {"GearBumper 5/Body", "Gear"},
      {"GearBumper 5/Arm", "Rod"},
      {"GearBumper 5/Arm/Bumper", "Pad"},
      {"Opponent 23/Graphics", "Body"},
      {"GearCage 3", "Bars"}}},
};

class DeviceModelsTest : public ::testing::TestWithParam<DeviceFixture>
{};

TEST_P(DeviceModelsTest, EveryDrivenPartOfTheModelHangsUnderWhatDrivesIt)
{
    const DeviceFixture& fixture = GetParam();
    testing_support::LogCapture log;
    FixtureLevel level{DeviceFixturePath(fixture.family, fixture.file), fixture.scene};
    EXPECT_FALSE(log.Contains("render", "stand-in")) << log.Dump();
    for (const auto& [holderPath, node] : fixture.parts)
    {
        engine::SceneObject* holder = level.scene->FindObject(holderPath);
        ASSERT_NE(holder, nullptr) << holderPath;
        const engine::Transform* part = holder->GetTransform().Find(node);
        ASSERT_NE(part, nullptr) << node << " under " << holderPath;
        EXPECT_NE(part->GetObject().GetComponent<engine::MeshRenderer>(), nullptr) << node;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, DeviceModelsTest, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<DeviceFixture>& param) {
                             return std::string(param.param.scene);
                         });

// A splatter's paint is the colour of its id: two splatters of one model must not share it.
TEST(DeviceModelsTintTest, EachSplatterIsPaintedInItsOwnColour)
{
    FixtureLevel level{DeviceFixturePath("drones", "drones_fixture.tmj"), "SplatterTints"};
    for (const int id : {8, 9})
    {
        const std::string path = "Splatter " + std::to_string(id) + "/Splat";
        engine::SceneObject* splat = level.scene->FindObject(path);
        ASSERT_NE(splat, nullptr) << path;
        const engine::Transform* blot = splat->GetTransform().Find("Blot");
        ASSERT_NE(blot, nullptr) << path;
        const auto* renderer = blot->GetObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_FALSE(renderer->SharedMaterials().empty());
        const engine::Color paint = renderer->SharedMaterials().front()->GetMainColor();
        EXPECT_EQ(paint, Gribo::prefabs::SplatterColor(id)) << path;
    }
    EXPECT_NE(Gribo::prefabs::SplatterColor(8), Gribo::prefabs::SplatterColor(9));
}

} // namespace
