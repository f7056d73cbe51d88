// The game's model library (content/models, made by tools/models): every model the game names loads,
// at the size and on the origin the game places it by, and the "Models" viewer shows each of them.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/platform_service.h"
#include "engine/render/camera.h"
#include "engine/render/model.h"
#include "game/scenes/models_scene.h"
#include "game/scenes/models_viewer.h"
#include "tests/support/game_fixture.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;

constexpr float kAny = -1.0f;

struct ModelCase
{
    const char* name;
    /// Expected size of the model's box in metres; kAny where it does not matter.
    Vector3 size;
    /// Lowest point: 0 for models standing on their origin, kAny otherwise.
    float bottom;
};

const ModelCase kLibrary[] = {
    // The characters fit the ball (checked vertex by vertex below), centred on the origin.
    {"ball", {0.5f, 0.5f, 0.5f}, -0.25f},
    {"harvester", {kAny, kAny, kAny}, kAny},
    {"hammer", {kAny, kAny, kAny}, kAny},
    {"trigger", {kAny, kAny, kAny}, kAny},
    {"super", {kAny, kAny, kAny}, kAny},
    {"coin", {0.5f, 0.5f, kAny}, 0.0f},
    // Low-detail twins keep their model's size.
    {"ball_low", {0.5f, 0.5f, 0.5f}, -0.25f},
    {"coin_low", {0.5f, 0.5f, kAny}, 0.0f},
    {"respawn_point_low", {1.2f, kAny, 1.2f}, 0.0f},
    {"portal", {1.0f, kAny, 1.0f}, 0.0f},
    {"respawn_point", {1.2f, kAny, 1.2f}, 0.0f},
    {"transformation_base", {kAny, kAny, kAny}, 0.0f},
    {"discovery_base", {kAny, kAny, kAny}, 0.0f},
    {"brick_grass", {1.0f, 0.5f, 1.0f}, 0.0f},
    {"brick_stone", {1.0f, 0.5f, 1.0f}, 0.0f},
    {"brick_wood", {1.0f, 0.5f, 1.0f}, 0.0f},
    {"brick_metal", {1.0f, kAny, 1.0f}, 0.0f},
    {"brick_sand", {1.0f, 0.5f, 1.0f}, 0.0f},
    {"brick_ice", {1.0f, 0.5f, 1.0f}, 0.0f},
    {"glass_frame", {kAny, kAny, kAny}, kAny},
    {"island", {2.9f, kAny, kAny}, kAny},
    {"number_block", {0.6f, kAny, 0.6f}, 0.0f},
    {"rosette", {kAny, kAny, kAny}, 0.0f},
    {"tree", {kAny, kAny, kAny}, 0.0f},
    {"rock", {kAny, kAny, kAny}, kAny},
    {"cloud", {kAny, kAny, kAny}, kAny},
    // Vanishing floors: one cell, the top level with the floor at y = 0.
    {"scaled_block", {1.0f, 0.5f, 1.0f}, -0.5f},
    {"snake_block", {1.0f, 0.5f, 1.0f}, -0.5f},
    {"snake_head", {kAny, kAny, kAny}, kAny},
    // The forge's breakables and movers, at the size the game scales from.
    {"breakable_wall", {1.0f, 1.0f, 1.0f}, 0.0f},
    {"wall_chunk", {1.0f, 1.0f, 1.0f}, -0.5f},
    {"cube_chunk", {1.0f, 1.0f, 1.0f}, -0.5f},
    {"moving_cube", {1.0f, 1.0f, 1.0f}, -0.5f},
    {"turning_step", {1.0f, 0.3f, 1.0f}, -0.16f},
    {"turning_face", {1.0f, kAny, 1.0f}, 0.0f},
    {"game_hammer", {kAny, kAny, kAny}, 0.0f},
    {"manure_box", {1.12f, 0.18f, 1.12f}, 0.0f},
    {"puzzle_tile", {0.94f, kAny, 0.94f}, kAny},
    {"switch", {0.84f, kAny, 0.84f}, kAny},
    {"gate", {1.0f, 1.0f, 1.0f}, 0.0f},
    {"teleporter", {0.94f, kAny, 0.94f}, 0.0f},
    // The canon, the drones, the flies, the gears, the opponents: standing on their origin, but the
    // flying ones and the rolling opponent.
    {"canon", {kAny, kAny, kAny}, 0.0f},
    {"canon_starter", {kAny, kAny, kAny}, 0.0f},
    {"court_rail", {1.0f, 0.3f, 0.12f}, 0.0f},
    {"drone", {kAny, kAny, kAny}, kAny},
    {"drone_station", {kAny, kAny, kAny}, 0.0f},
    {"paint_bomb", {kAny, kAny, kAny}, kAny},
    {"bomb_depot", {0.7f, kAny, 0.7f}, 0.0f},
    {"splatter", {kAny, kAny, kAny}, 0.0f},
    {"flower", {kAny, kAny, kAny}, 0.0f},
    {"push_button", {kAny, kAny, kAny}, 0.0f},
    {"fly", {kAny, kAny, kAny}, kAny},
    {"fly_broken", {kAny, kAny, kAny}, kAny},
    {"gear_bumper", {kAny, kAny, kAny}, 0.0f},
    {"cage_bar", {kAny, 1.2f + 0.055f, kAny}, 0.0f},
    {"cage_rail", {1.0f, 0.06f, 0.08f}, kAny},
    {"opponent", {kAny, kAny, kAny}, kAny},
};

const char* const kCharacters[] = {"ball", "harvester", "hammer", "trigger", "super"};

class ModelLibraryTest : public ::testing::TestWithParam<ModelCase>
{
protected:
    testing_support::HeadlessGame game;
};

TEST_P(ModelLibraryTest, LoadsAtItsSizeOnItsOrigin)
{
    const ModelCase& expected = GetParam();
    const engine::Model* model = engine::FindModel(game.Engine(), expected.name);
    ASSERT_NE(model, nullptr) << engine::ModelsOf(game.Engine()).RefusalOf(expected.name);
    const engine::Bounds bounds = model->GetBounds();
    for (int axis = 0; axis < 3; ++axis)
    {
        if (expected.size[axis] != kAny)
        {
            // Bevels and rims may round a size off by a few centimetres.
            EXPECT_NEAR(bounds.m_extents[axis] * 2.0f, expected.size[axis], 0.06f) << "axis " << axis;
        }
    }
    if (expected.bottom != kAny)
    {
        EXPECT_NEAR(bounds.Min().y, expected.bottom, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ModelLibraryTest, ::testing::ValuesIn(kLibrary),
                         [](const ::testing::TestParamInfo<ModelCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(ModelLibraryCharactersTest, EveryCharacterFitsThePlayersBall)
{
    testing_support::HeadlessGame game;
    for (const char* name : kCharacters)
    {
        const engine::Model* model = engine::FindModel(game.Engine(), name);
        ASSERT_NE(model, nullptr) << name;
        std::vector<engine::Matrix4> toModel;
        float farthest = 0.0f;
        for (const engine::ModelNode& node : model->Nodes())
        {
            const engine::Matrix4 local = glm::translate(engine::Matrix4(1.0f), node.m_localPosition) *
                                          glm::mat4_cast(node.m_localRotation) *
                                          glm::scale(engine::Matrix4(1.0f), node.m_localScale);
            toModel.push_back(node.m_parent >= 0 ? toModel[static_cast<size_t>(node.m_parent)] * local
                                                 : local);
            if (node.m_mesh < 0)
            {
                continue;
            }
            for (const Vector3& p : model->Meshes()[static_cast<size_t>(node.m_mesh)].m_mesh->m_positions)
            {
                farthest =
                    std::max(farthest, glm::length(Vector3(toModel.back() * engine::Vector4(p, 1.0f))));
            }
        }
        EXPECT_LE(farthest, 0.255f) << name << " reaches out of the ball";
        EXPECT_GE(farthest, 0.2f) << name << " is much smaller than the ball";
    }
}

TEST(ModelsSceneTest, ShowsEveryModelTurningAndClosesUpOnTheClickedOne)
{
    testing_support::HeadlessGame game;
    ASSERT_NE(game.Start(Gribo::kModelsSceneName), nullptr);
    engine::Scene* scene = game.Engine().FindScene(Gribo::kModelsSceneName);
    const auto viewers = scene->FindObjectsOfType<Gribo::ModelsViewer>();
    ASSERT_EQ(viewers.size(), 1u);
    const Gribo::ModelsViewer& viewer = *viewers.front();
    const size_t count = engine::ModelsOf(game.Engine()).Size();
    ASSERT_GE(count, std::size(kLibrary));
    for (const ModelCase& model : kLibrary)
    {
        EXPECT_NE(scene->FindObject(std::string("Stand ") + model.name + "/Turntable/" + model.name), nullptr)
            << model.name;
    }
    engine::Transform& turntable = scene->FindObject("Stand coin/Turntable")->GetTransform();
    const engine::Quaternion before = turntable.LocalRotation();
    game.Step(10);
    EXPECT_LT(std::abs(glm::dot(before, turntable.LocalRotation())), 0.9999f);

    // A click on the coin's stand brings the camera close to it; a second click goes back.
    engine::Camera* camera = engine::Camera::Main(game.Engine());
    ASSERT_NE(camera, nullptr);
    const Vector3 overview = camera->GetObject().GetTransform().Position();
    const Vector3 coin =
        scene->FindObject("Stand coin")->GetTransform().Position() + Vector3(0.0f, 0.3f, 0.0f);
    const Vector3 screen = camera->WorldToScreenPoint(coin);
    game.ClickAt(engine::Vector2(screen.x, static_cast<float>(game.Platform().ScreenHeight()) - screen.y));
    game.Step(2);
    ASSERT_GE(viewer.Focused(), 0);
    EXPECT_LT(glm::distance(camera->GetObject().GetTransform().Position(), coin),
              0.5f * glm::distance(overview, coin));
    game.PressKey(engine::KeyCode::Escape);
    game.Step(2);
    EXPECT_EQ(viewer.Focused(), -1);
    EXPECT_EQ(camera->GetObject().GetTransform().Position(), overview);
}

} // namespace
