// The devices' looks come from the model library: each device built in a game that has the library
// shows no stand-in, and every node its behaviours move, hide or tint sits on the object that
// behaviour drives.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "game/devices/blocks/block_builders.h"
#include "game/devices/breakables/breakable_builders.h"
#include "game/devices/puzzle/puzzle_looks.h"
#include "game/devices/switches/switches_looks.h"
#include "game/devices/teleporters/teleporter_looks.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using engine::Vector3;

struct Part
{
    /// The object a behaviour drives, and the model's node that must ride on it.
    const char* owner;
    const char* node;
};

struct DeviceLook
{
    const char* name;
    std::function<void(engine::SceneObject& root)> build;
    std::vector<Part> parts;
};

// The root is named after its row, so an owner equal to the row's name, as in Gate or Teleporter,
// means that the node hangs directly on the root.
const DeviceLook kDevices[] = {
    {"ScaledBlock",
     [](engine::SceneObject& root) { Gribo::AddScaledBlock(root, engine::Vector2(2.0f, 1.0f), {}); },
     {{"Outside", "Rim"}, {"Inside", "Slab"}}},
    {"Snake",
     [](engine::SceneObject& root) {
         Gribo::AddSnake(root, {Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f)}, 1.0f, {}, {});
     },
     {{"Head", "Glow"}, {"Inside", "Slab"}}},
    {"BreakableWall",
     [](engine::SceneObject& root) {
         Gribo::AddBreakableWall(root, engine::Vector2(2.0f, 0.5f), 1.0f, 0.5f, 1.0f, {});
     },
     {{"WallOk", "Wall"}, {"Chunk 0", "Chunk"}}},
    {"MovingCube",
     [](engine::SceneObject& root) { Gribo::AddMovingCube(root, 0.8f, Vector3(2.0f, 0.0f, 0.0f), 1.0f, {}); },
     {{"Main", "Cube"}, {"Chunk 0", "Chunk"}}},
    {"TurningStep",
     [](engine::SceneObject& root) { Gribo::AddTurningStep(root, engine::Vector2(1.0f, 2.0f), {}); },
     {{"Step", "Step"}}},
    {"TurningFace",
     [](engine::SceneObject& root) { Gribo::AddTurningFace(root, 0.8f); },
     {{"Cube", "Cube"}, {"Face", "Face"}}},
    {"GameHammer",
     [](engine::SceneObject& root) { Gribo::AddGameHammer(root, 1.4f, {}); },
     {{"GameHammer", "Post"}, {"Arm", "Handle"}, {"Head", "Head"}}},
    {"ManureBox",
     [](engine::SceneObject& root) { Gribo::AddManureBox(root, engine::Vector2(2.0f, 1.5f), {}); },
     {{"Rim", "Rim_N"}, {"Rim", "Rim_S"}, {"Rim", "Rim_E"}, {"Rim", "Rim_W"}, {"Manure", "Manure"}}},
    {"Switch",
     [](engine::SceneObject& root) { Gribo::devices::MakeSwitchLook(root.GetTransform()); },
     {{"Switch", "Ring"}, {"Head", "Cap"}}},
    {"Gate",
     [](engine::SceneObject& root) { Gribo::devices::MakeGateLook(root.GetTransform(), Vector3(2, 1, 1)); },
     {{"Gate", "Block"}, {"Gate", "Stripe"}}},
    {"Teleporter",
     [](engine::SceneObject& root) { Gribo::devices::MakeTeleporterLook(root.GetTransform()); },
     {{"Teleporter", "Pad"}, {"Teleporter", "Core"}}},
    {"Tile",
     [](engine::SceneObject& root) { Gribo::devices::MakeTileLook(root.GetTransform(), 15); },
     {{"Tile", "Pad"}, {"Arrow", "Arrow"}}},
};

class DeviceLookTest : public ::testing::TestWithParam<DeviceLook>
{
protected:
    testing_support::HeadlessGame game;
};

TEST_P(DeviceLookTest, DrawsItsModelWithEveryMovedPartOnItsOwner)
{
    const DeviceLook& device = GetParam();
    testing_support::LogCapture log;
    engine::Scene& scene = game.Engine().CreateScene("Looks");
    engine::SceneObject& root = scene.CreateObject(device.name);
    device.build(root);
    EXPECT_FALSE(log.Contains("render", "stand-in")) << log.Dump();
    // Inactive objects are included because some parts start hidden, such as the chunks of a wall
    // that is still whole.
    const auto renderers = root.GetComponentsInChildren<engine::MeshRenderer>(true);
    for (const Part& part : device.parts)
    {
        // Device objects and model nodes may share a name ("Cube", "Head"): look for the drawn one.
        const bool found =
            std::any_of(renderers.begin(), renderers.end(), [&](const engine::MeshRenderer* r) {
                const engine::Transform* parent = r->GetObject().GetTransform().Parent();
                // A match needs the node's name, a real mesh and the owner as its direct parent.
                // For the turning face, the device's own object Cube hangs under the root and does
                // not count, while the model's Cube inside it does. A node one level deeper would
                // fail, and the null check covers a renderer without a parent.
                return r->GetObject().Name() == part.node && r->GetMesh() != nullptr && parent != nullptr &&
                       parent->GetObject().Name() == part.owner;
            });
        EXPECT_TRUE(found) << part.node << " drawn under " << part.owner;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceLookTest, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<DeviceLook>& param) {
                             // GoogleTest builds the test's name from this, so the names in the
                             // table must be unique and hold only letters and digits.
                             return std::string(param.param.name);
                         });

struct NotchCase
{
    const char* name;
    int32_t flag;
    /// Where the one notch kept lies on the floor (x, z), seen from the tile's middle.
    engine::Vector2 side;
};

// Each flag is one bit, and the four add up to the 15 that the Tile row above passes.
const NotchCase kNotches[] = {{"Up", 1, {0.0f, 1.0f}},
                              {"Right", 2, {1.0f, 0.0f}},
                              {"Bottom", 4, {0.0f, -1.0f}},
                              {"Left", 8, {-1.0f, 0.0f}}};

class TileNotchTest : public ::testing::TestWithParam<NotchCase>
{
protected:
    testing_support::HeadlessGame game;
};

TEST_P(TileNotchTest, KeepsOnlyTheNotchOnTheSideTheArrowMustPointTo)
{
    const NotchCase& notch = GetParam();
    engine::Scene& scene = game.Engine().CreateScene("Tile");
    engine::SceneObject& root = scene.CreateObject("Tile");
    const Gribo::devices::TileLook look = Gribo::devices::MakeTileLook(root.GetTransform(), notch.flag);
    int shown = 0;
    // Unlike the search in the device test, this one leaves out inactive objects, so notches that
    // the look has hidden are not counted.
    for (const auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(false))
    {
        const std::string& name = renderer->GetObject().Name();
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for the prefix.
        if (name.rfind("Notch", 0) != 0)
        {
            continue;
        }
        ++shown;
        const Vector3 at = renderer->GetObject().GetTransform().Position();
        // Notches lie 0.42 from the middle, and the tile stands at the origin, so dividing turns a
        // position into a unit direction. The right notch at x = 0.42 gives 1 and its z gives 0.
        // The y of side holds the z direction.
        EXPECT_NEAR(at.x / 0.42f, notch.side.x, 0.05f) << name;
        EXPECT_NEAR(at.z / 0.42f, notch.side.y, 0.05f) << name;
    }
    // Without this count a tile with no notch at all would pass, since the loop would have checked
    // nothing.
    EXPECT_EQ(shown, 1);
    // The arrow points up the map before any turn: its tip reaches farther along +z than its tail.
    const auto* arrow = look.m_graphics->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(arrow, nullptr);
    const engine::Bounds bounds = arrow->WorldBounds();
    // The lowest z is negative, so its sign is turned to compare lengths from the middle. A tip at
    // 0.30 and a tail at -0.20 pass, as 0.30 is more than 0.25, while an arrow of equal halves
    // fails because of the 0.05 margin.
    EXPECT_GT(bounds.Max().z, -bounds.Min().z + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Sides, TileNotchTest, ::testing::ValuesIn(kNotches),
                         [](const ::testing::TestParamInfo<NotchCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
