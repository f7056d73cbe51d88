// The dragged map camera: the drag moves the target, each axis refused on its own at the edge of the
// ground or at an obstacle (so the target slides along the edge), a long still press counts as a
// drag, and the rig glides after the target.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/physics/collider.h"
#include "game/levels/level_bricks.h"
#include "game/map/map_camera2.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using engine::Vector3;

// The drag, the ground check and the rig's glide run through a real MapCamera2 in a scene with one
// box of ground. The constructor creates the target and the rig before the camera, because the
// camera's settings refer to both. A test then feeds held inputs with Drag, ends the press with
// Release, and reads the positions and the camera's drag flag. The phone test stands outside the
// fixture, since the platform has to be chosen when the game is built.
class MapCameraTest : public testing::Test
{
protected:
    MapCameraTest()
    {
        // Ground: x from -1 to 1, z from -5 to 5, top at y 0.
        Box("Ground", Vector3(0.0f, -0.25f, 0.0f), Vector3(2.0f, 0.5f, 10.0f), kLevelBricksLayer);
        target = &scene.CreateObject("Target");
        rig = &scene.CreateObject("Rig");
        MapCamera2::Settings settings;
        settings.m_tr = *rig;
        settings.m_target = *target;
        settings.m_layerMask = engine::LayerMask::Of(kLevelBricksLayer);
        // A quarter of a second, or 15 frames at 60 a second: the still press test stays below it
        // with 6 frames and passes it with 18.
        settings.m_timerLimit = 0.25f;
        settings.m_speedCameraPC = 0.1f;
        camera = &rig->AddComponent<MapCamera2>(settings);
        game.Step(2);
    }

    void Box(const char* name, const Vector3& at, const Vector3& size, int layer)
    {
        engine::SceneObject& box = scene.CreateObject(name);
        box.SetLayer(layer);
        box.GetTransform().SetPosition(at);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
    }

    /// Holds the mouse button and moves the mouse by (x, y) each frame.
    void Drag(float mouseX, float mouseY, int frames)
    {
        // The holds stay set after the last frame, so two Drag calls in a row make one unbroken
        // press until Release clears them.
        game.Input().SetHolds({{"Fire1", 1.0f}, {"Mouse X", mouseX}, {"Mouse Y", mouseY}});
        game.Step(frames);
    }
    void Release()
    {
        game.Input().SetHolds({});
        game.Step();
    }

    testing_support::HeadlessGame game;
    // Has to stand after game: members are initialised in the order of declaration, and this one
    // calls into game.
    engine::Scene& scene = game.Engine().CreateScene("MapCameraTest");
    engine::SceneObject* target = nullptr;
    engine::SceneObject* rig = nullptr;
    MapCamera2* camera = nullptr;
};

TEST_F(MapCameraTest, ADragToTheLeftAndDownMovesTheTargetTheOtherWay)
{
    Drag(-0.1f, -0.1f, 3);
    const Vector3 at = target->GetTransform().Position();
    EXPECT_NEAR(at.x, 0.3f, 1e-4f) << "a drag to the left moves the target towards +x";
    EXPECT_NEAR(at.z, 0.3f, 1e-4f) << "a drag downwards moves it towards +z";
    EXPECT_TRUE(camera->m_isDraggin());
    Release();
    EXPECT_FALSE(camera->m_isDraggin());
    EXPECT_EQ(camera->p_timer(), 0.0f);
}

TEST_F(MapCameraTest, ADiagonalDragIntoTheEdgeSlidesAlongIt)
{
    Drag(-0.25f, -0.25f, 12); // 3 units each way asked for; the ground ends at x = 1
    const Vector3 at = target->GetTransform().Position();
    EXPECT_LE(at.x, 1.0f) << "the blocked axis stays on the ground";
    // In steps of 0.25 the target gets to 0.75 or to 1.0, depending on whether the very edge still
    // counts as ground; both pass.
    EXPECT_GT(at.x, 0.7f);
    EXPECT_NEAR(at.z, 3.0f, 1e-4f) << "the other axis goes on";
}

TEST_F(MapCameraTest, AnObstacleOverTheGroundStopsTheTarget)
{
    // The rock covers z from 1.3 to 1.7, rises to y 0.3 and is as wide as the ground, so there is
    // no way round it.
    Box("Rock", Vector3(0.0f, 0.1f, 1.5f), Vector3(2.0f, 0.4f, 0.4f), 0);
    game.Step(2);
    Drag(0.0f, -0.25f, 12);
    // Steps of 0.25 reach 1.25 in front of the rock; the next, 1.5, would be inside it and over
    // this bound of 1.4.
    EXPECT_LT(target->GetTransform().Position().z, 1.3f + 0.1f);
    EXPECT_EQ(target->GetTransform().Position().x, 0.0f);
}

TEST_F(MapCameraTest, AStillPressLongerThanTheLimitCountsAsADrag)
{
    Drag(0.0f, 0.0f, 6); // 0.1 s
    EXPECT_FALSE(camera->m_isDraggin()) << "a short still press may still be a tap";
    Drag(0.0f, 0.0f, 12); // 0.3 s in all
    EXPECT_TRUE(camera->m_isDraggin());
    EXPECT_EQ(target->GetTransform().Position(), Vector3(0.0f)) << "a still press moves nothing";
    Release();
    EXPECT_FALSE(camera->m_isDraggin());
}

TEST_F(MapCameraTest, TheRigGlidesAfterTheTargetWithoutOvershootAndNotWhileNotInteractable)
{
    // Four frames of 0.5 put the target at z = 2, which the rig must approach from below.
    Drag(0.0f, -0.5f, 4);
    Release();
    float last = rig->GetTransform().Position().z;
    for (int i = 0; i < 120; ++i)
    {
        game.Step();
        const float z = rig->GetTransform().Position().z;
        ASSERT_GE(z, last);
        ASSERT_LE(z, 2.0f + 1e-4f) << "no overshoot";
        last = z;
    }
    EXPECT_NEAR(last, 2.0f, 0.05f);

    camera->p_isInteractable(false);
    // With input on, the same drag would carry the target to z = 4, still on the ground, so the
    // edge cannot be what holds it at 2.
    Drag(0.0f, -0.5f, 4);
    EXPECT_NEAR(target->GetTransform().Position().z, 2.0f, 1e-4f) << "no input is read";
}

TEST(MapCameraPlatformTest, OnAPhoneTheCameraReadsTouchesWithTheMobileSmoothTime)
{
    testing_support::HeadlessGame::Options options;
    options.m_mobile = true;
    testing_support::HeadlessGame game(options);
    engine::Scene& scene = game.Engine().CreateScene("MapCameraTest");
    MapCamera2::Settings settings;
    settings.m_target = scene.CreateObject("Target");
    MapCamera2& camera = scene.CreateObject("Rig").AddComponent<MapCamera2>(settings);
    game.Step();
    EXPECT_EQ(camera.p_platforms(), MapCamera2::Platforms::Mobile);
    // The settings above name no speed, so this value comes from the camera's own defaults.
    EXPECT_EQ(camera.p_speedCamera(), 15.0f);
}

} // namespace
} // namespace Gribo
