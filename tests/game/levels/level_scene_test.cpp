// Building a checked level into a scene: the bricks as smooth, tagged static colliders and the
// prefab passes in their order, with references resolved to the roots the builders made.
#include "game/levels/level_bricks.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"

#include "engine/physics/collider.h"
#include "engine/physics/compound_collider.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/game/levels/level_test_prefabs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace levels_test {
namespace {

using engine::Color;
using engine::Vector3;

std::shared_ptr<const Gribo::LevelFile> Fixture(const Gribo::PrefabRegistry& registry)
{
    const Gribo::LevelReadResult read = Gribo::ReadLevelFile(FixturePath(), registry);
    EXPECT_TRUE(read.m_report.Ok()) << read.m_report.Text();
    return read.m_file;
}

TEST(LevelSceneTest, PassesRunInOrderAndLinksFindTheBuiltRoots)
{
    auto log = std::make_shared<BuildLog>();
    const Gribo::PrefabRegistry registry = MakeTestRegistry(log);
    physics_test::PhysicsScene world;
    Gribo::BuildLevelScene(world.scene, *Fixture(registry), registry);
    const BuildLog expected = {"begin",   "build 1", "build 2",          "build 3", "build 4",
                               "build 5", "build 6", "link 6 -> Gate 5", "end"};
    EXPECT_EQ(*log, expected);
    engine::SceneObject* player = world.scene.FindObject("Player 1");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetTransform().Position(), Vector3(0.0f, 0.0f, -4.0f));
}

TEST(LevelSceneTest, BricksAreTaggedStaticCollidersOnTheBricksLayer)
{
    const Gribo::PrefabRegistry registry = MakeTestRegistry();
    physics_test::PhysicsScene world;
    Gribo::BuildLevelScene(world.scene, *Fixture(registry), registry);
    engine::SceneObject* floor = world.scene.FindObject("Floor");
    engine::SceneObject* walls = world.scene.FindObject("Walls");
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(walls, nullptr);
    ASSERT_NE(floor->GetComponent<engine::CompoundCollider>(), nullptr);
    const auto bricks = [](const engine::SceneObject& root) {
        size_t count = 0;
        for (const engine::Transform* child : root.GetTransform().Children())
        {
            count += child->GetObject().GetComponent<engine::BoxCollider>() != nullptr ? 1 : 0;
        }
        return count;
    };
    ASSERT_EQ(bricks(*floor), 80u);
    ASSERT_EQ(bricks(*walls), 3u);
    // Drawn in squares of at most 4 x 4 cells, which the view culls one by one.
    const auto looks = floor->GetComponentsInChildren<engine::MeshRenderer>();
    EXPECT_GT(looks.size(), 1u);
    for (const engine::MeshRenderer* look : looks)
    {
        const engine::Bounds& box = look->GetMesh()->GetBounds();
        EXPECT_LE(box.m_extents.x, 2.0f);
        EXPECT_LE(box.m_extents.z, 2.0f);
    }
    const engine::Transform& corner = *floor->GetTransform().Children().front();
    EXPECT_EQ(corner.GetObject().Tag(), "stone");
    EXPECT_EQ(corner.GetObject().Layer(), Gribo::kLevelBricksLayer);
    EXPECT_EQ(corner.Position(), Vector3(-3.5f, -0.25f, 4.5f)) << "cell (0, 0) is the far left corner";
    const engine::Transform& wall = *walls->GetTransform().Children().front();
    EXPECT_EQ(wall.Position(), Vector3(-3.5f, 0.75f, -0.5f)) << "three bricks of 0.5 standing on the floor";
    EXPECT_EQ(wall.LossyScale(), Vector3(1.0f, 1.5f, 1.0f));

    // A ball rolled across the brick seams keeps its height: one smooth floor, no bumps.
    engine::SceneObject& ball = world.Ball("Ball", Vector3(2.5f, 0.25f, 3.5f));
    world.physics.SetGravity(Vector3(0.0f, -9.81f, -2.0f));
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int step = 0; step < 150; ++step)
    {
        world.engine.Frame(physics_test::PhysicsScene::kStep);
        lowest = std::min(lowest, ball.GetTransform().Position().y);
        highest = std::max(highest, ball.GetTransform().Position().y);
    }
    EXPECT_LT(ball.GetTransform().Position().z, 0.0f) << "it rolled over several bricks";
    EXPECT_NEAR(lowest, 0.25f, 0.01f);
    EXPECT_NEAR(highest, 0.25f, 0.01f);
}

size_t Triangles(const engine::Mesh& mesh)
{
    size_t count = 0;
    for (size_t sub = 0; sub < mesh.SubMeshCount(); ++sub)
    {
        count += mesh.GetSubMesh(sub).m_indexCount / 3;
    }
    return count;
}

size_t DrawnTriangles(engine::SceneObject& root)
{
    size_t count = 0;
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>())
    {
        count += Triangles(*renderer->GetMesh());
    }
    return count;
}

TEST(LevelSceneTest, FacesOfModelBricksAgainstEachOtherAreNotDrawn)
{
    physics_test::PhysicsScene world;
    const std::string models = GRIBO_SOURCE_DIR "/content/models/";
    engine::ModelsOf(world.engine).Add("brick_grass", engine::LoadModel(models + "brick_grass.glb"));
    const engine::Model* brick = engine::FindModel(world.engine, "brick_grass");
    ASSERT_NE(brick, nullptr);
    const size_t perBrick =
        Triangles(*engine::MergeModels({{brick, engine::Matrix4(1.0f), Color(1.0f), {}}}).m_mesh);

    // Two floor bricks side by side, a wall of two on the left one, a lone brick of an unknown look
    // (a plain box) on the right of them: two flat faces meet at each seam between model bricks.
    Gribo::LevelFile file;
    file.m_widthCells = 3;
    file.m_heightCells = 1;
    file.m_worldSize = engine::Vector2(3.0f, 1.0f);
    file.m_bricks = {{0, 0, 0, 1, "grass", "grass"},
                     {1, 0, 0, 1, "grass", "grass"},
                     {2, 0, 0, 1, "plain", "plain"},
                     {0, 0, 1, 2, "grass", "grass"}};
    Gribo::BuildLevelBricks(world.scene, file);
    // Floor: the seam's two sides and the top under the wall. Walls: the bottom on the floor, and
    // the top and bottom where the two wall bricks meet.
    const size_t flatFace = 2;
    EXPECT_EQ(DrawnTriangles(*world.scene.FindObject("Walls")), 2 * perBrick - 3 * flatFace);
    engine::SceneObject& floor = *world.scene.FindObject("Floor");
    size_t modelTriangles = 0;
    for (const engine::MeshRenderer* renderer : floor.GetComponentsInChildren<engine::MeshRenderer>())
    {
        if (renderer->SharedMaterials().size() > 1)
        {
            modelTriangles += Triangles(*renderer->GetMesh());
        }
    }
    EXPECT_EQ(modelTriangles, 2 * perBrick - 3 * flatFace) << "the plain box covers nothing";
}

TEST(LevelSceneTest, ABricksRimsAreLeftOutOnlyWhereItsNeighboursEncloseThem)
{
    const std::string models = GRIBO_SOURCE_DIR "/content/models/";
    const engine::ModelLoad brick = engine::LoadModel(models + "brick_grass.glb");
    ASSERT_TRUE(brick.Ok()) << brick.m_error;
    const auto merged = [&](float hiddenBelow, float hiddenAbove) {
        engine::ModelPlacement placement{brick.m_model.get(), engine::Matrix4(1.0f), Color(1.0f), {}};
        placement.m_hiddenBelow = hiddenBelow;
        placement.m_hiddenAbove = hiddenAbove;
        return Triangles(*engine::MergeModels({placement}).m_mesh);
    };
    constexpr float kNone = std::numeric_limits<float>::infinity();
    const size_t perBrick = merged(-kNone, kNone);
    const size_t lowerRim = perBrick - merged(0.05f, kNone);
    const size_t upperRim = perBrick - merged(-kNone, 0.45f);
    ASSERT_GT(lowerRim, 2u);
    ASSERT_GT(upperRim, 2u);
    const size_t flatFace = 2;

    // A floor of 3 x 3 bricks: only the middle one is enclosed on all four sides. With a brick on
    // it alone, the seams around its top stay open to the view; under a whole layer they close.
    struct Case
    {
        const char* what;
        bool wholeLayerAbove;
        size_t hidden;
    };
    const Case cases[] = {
        {"one brick on the middle", false, 24 * flatFace + flatFace + lowerRim},
        // The middle's top face is part of its upper rim.
        {"a layer on all nine", true, 33 * flatFace + lowerRim + upperRim - flatFace},
    };
    for (const Case& c : cases)
    {
        physics_test::PhysicsScene world;
        engine::ModelsOf(world.engine).Add("brick_grass", brick);
        Gribo::LevelFile file;
        file.m_widthCells = 3;
        file.m_heightCells = 3;
        file.m_worldSize = engine::Vector2(3.0f, 3.0f);
        for (int x = 0; x < 3; ++x)
        {
            for (int y = 0; y < 3; ++y)
            {
                file.m_bricks.push_back({x, y, 0, 1, "grass", "grass"});
                if (c.wholeLayerAbove || (x == 1 && y == 1))
                {
                    file.m_bricks.push_back({x, y, 1, 1, "grass", "grass"});
                }
            }
        }
        Gribo::BuildLevelBricks(world.scene, file);
        EXPECT_EQ(DrawnTriangles(*world.scene.FindObject("Floor")), 9 * perBrick - c.hidden) << c.what;
    }
}

} // namespace
} // namespace levels_test
