// The follow camera: the carrier's target through real trigger contacts with camera stoppers, the
// nearness announcement, the closest stopper around a point, and the fit of the view to the screen.
#include "game/player/camera_fit_screen.h"
#include "game/player/camera_move.h"
#include "game/player/camera_stop.h"
#include "game/player/check_camera_stopper.h"

#include "engine/render/camera.h"
#include "game/player/player_tags.h"
#include "tests/game/player/player_rig_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace player_test {
namespace {

using Gribo::CameraMove;

// Moves a ball by hand through trigger volumes and checks whom the camera carrier aims at, what is
// announced on the way and which stopper lies closest to a point. The order is the same throughout
// these tests: set positions, step the world, then read the result. The screen fit needs neither
// ball nor steps: it sets a screen size, adds the component to a camera and compares the angle it
// leaves there.
const engine::LayerMask kStoppers = engine::LayerMask::Of(Gribo::kCameraStopperLayer);

/// No gravity; a kinematic player ball teleported through the volumes, and the camera carrier.
class CameraWorld : public PlayerRigWorld
{
public:
    CameraWorld()
    {
        physics.SetGravity(Vector3(0.0f));
        player = &PlayerBall(Vector3(0, 0, 0));
        // Kinematic, so that contacts do not push the ball away from where a test has put it.
        Body(*player).SetKinematic(true);
        carrier = &scene.CreateObject("Camera carrier");
        CameraMove::Settings settings;
        settings.m_playerTr = &player->GetTransform();
        settings.m_smoothTime = 0.1f;
        settings.m_cameraStopperLayer = kStoppers;
        move = &carrier->AddComponent<CameraMove>(settings);
        // The checker sits on the player, whose contacts it watches, and the mover on the carrier;
        // both are given the same layer mask.
        player->AddComponent<Gribo::CheckCameraStopper>(Gribo::CheckCameraStopper::Settings{kStoppers});
    }

    void MovePlayer(float x)
    {
        player->GetTransform().SetPosition(Vector3(x, 0, 0));
        // Two steps let the contact at the new place be noticed and acted on before the target is
        // read.
        Steps(2);
    }

    std::string Target() const
    {
        // A missing target becomes a word of its own, so a failed comparison shows it instead of
        // crashing.
        return move->p_targetTransform() != nullptr ? move->p_targetTransform()->GetObject().Name() : "none";
    }

    engine::SceneObject* player = nullptr;
    engine::SceneObject* carrier = nullptr;
    CameraMove* move = nullptr;
};

TEST(CameraMove, LeavingAnyStopperGivesTheViewBackToThePlayer)
{
    CameraWorld world;
    // A covers x from 4 to 6 and B from 5.5 to 7.5, so they overlap between 5.5 and 6, where the
    // stop at 5.75 lies.
    world.Volume("A", Vector3(5, 0, 0), Vector3(2, 2, 2), "Untagged", Gribo::kCameraStopperLayer);
    world.Volume("B", Vector3(6.5f, 0, 0), Vector3(2, 2, 2), "Untagged", Gribo::kCameraStopperLayer);
    world.Volume("Not a stopper", Vector3(12, 0, 0), Vector3(2, 2, 2));
    std::vector<std::string> announced;
    const engine::Subscription enter = Gribo::CheckCameraStopper::m_OnCameraStopperEnter.Subscribe(
        [&](engine::Collider* stopper) { announced.push_back("enter " + stopper->GetObject().Name()); });
    const engine::Subscription exit =
        Gribo::CheckCameraStopper::m_OnCameraStopperExit.Subscribe([&] { announced.push_back("exit"); });

    std::vector<std::string> targets;
    // In A only, in A and B, in B only (left A), outside, in a volume of another layer.
    for (const float x : {4.5f, 5.75f, 7.0f, 9.0f, 12.0f})
    {
        world.MovePlayer(x);
        targets.push_back(world.Target());
    }
    // At 7.0 the ball is still inside B, yet leaving A has already handed the view back to the
    // player. B does not regain it, because there is no new enter.
    EXPECT_EQ(targets, (std::vector<std::string>{"A", "B", "Player", "Player", "Player"}));
    // Five stops give four announcements: the last volume lacks the stopper layer and so adds
    // neither an enter nor an exit.
    EXPECT_EQ(announced, (std::vector<std::string>{"enter A", "enter B", "exit", "exit"}));
}

TEST(CameraMove, GlidesInThePlaneYZeroTowardTheStopper)
{
    CameraWorld world;
    // Centred at y = 3 and 8 high, the room spans -1 to 7 and so contains the player's path at y =
    // 0. The carrier must take over its x and z but not its height.
    world.Volume("Room", Vector3(5, 3, 0.5f), Vector3(2, 8, 2), "Untagged", Gribo::kCameraStopperLayer);
    world.MovePlayer(5.0f);
    world.Steps(100);
    // A squared distance again: the carrier has to be within 0.01 units after the glide.
    EXPECT_LT(physics_test::Distance2(world.carrier->GetTransform().Position(), Vector3(5, 0, 0.5f)), 1e-4f);
}

struct NearCase
{
    const char* name;
    float playerHeight;
    bool near;
};

class NearPlayer : public ::testing::TestWithParam<NearCase>
{};

TEST_P(NearPlayer, IsRaisedWithTrueEveryFrameWhileCloserThanOneUnit)
{
    CameraWorld world;
    // The carrier stays in the plane y = 0 right under the player: only the height separates them.
    world.player->GetTransform().SetPosition(Vector3(0, GetParam().playerHeight, 0));
    std::vector<bool> raised;
    const engine::Subscription near =
        CameraMove::m_onNearPlayer.Subscribe([&](bool v) { raised.push_back(v); });
    world.Steps(5);
    // The count matters as well as the value: five steps give exactly five raises, and a player
    // too far away gives none at all, not a run of false.
    EXPECT_EQ(raised, GetParam().near ? std::vector<bool>(5, true) : std::vector<bool>{});
}

// The limit is exclusive: 0.99 is near, exactly 1 is not.
const NearCase kNear[] = {
    {"JustInside", 0.99f, true},
    {"ExactlyOneUnit", 1.0f, false},
    {"HighAboveThePlane", 5.0f, false},
};
INSTANTIATE_TEST_SUITE_P(CameraMove, NearPlayer, ::testing::ValuesIn(kNear),
                         [](const ::testing::TestParamInfo<NearCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(CameraStop, KeepsTheClosestColliderOfItsLayerAndClearsItWhenNoneIsLeft)
{
    CameraWorld world;
    engine::SceneObject& centre = world.scene.CreateObject("Centre");
    Gribo::CameraStop::Settings settings;
    settings.m_positionTr = &centre.GetTransform();
    // Far at 2.5 and Close at 1.5 both have their centres within this radius of the origin, so the
    // choice between them rests on distance.
    settings.m_radius = 3.0f;
    settings.m_layer = kStoppers;
    auto& stop = centre.AddComponent<Gribo::CameraStop>(settings);
    engine::SceneObject& far =
        world.Volume("Far", Vector3(0, 0, 2.5f), Vector3(1.0f), "Untagged", Gribo::kCameraStopperLayer);
    engine::SceneObject& close =
        world.Volume("Close", Vector3(1.5f, 0, 0), Vector3(1.0f), "Untagged", Gribo::kCameraStopperLayer);
    // Nearer than both stoppers at 0.5, so it would win if the layer were not taken into account.
    world.Volume("Other layer", Vector3(0.5f, 0, 0), Vector3(1.0f));

    world.Steps(1);
    ASSERT_NE(stop.p_closestCollider(), nullptr);
    EXPECT_EQ(stop.p_closestCollider()->GetObject().Name(), "Close");
    close.GetTransform().SetPosition(Vector3(20, 0, 0));
    world.Steps(1);
    ASSERT_NE(stop.p_closestCollider(), nullptr);
    EXPECT_EQ(stop.p_closestCollider()->GetObject().Name(), "Far");
    // With both stoppers out of reach the result must turn null and not keep the last find, even
    // though the volume of the other layer is still close by.
    far.GetTransform().SetPosition(Vector3(-20, 0, 0));
    world.Steps(1);
    EXPECT_EQ(stop.p_closestCollider(), nullptr);
}

struct FitCase
{
    const char* name;
    int width;
    int height;
    float verticalDeg;
};

class FitScreen : public ::testing::TestWithParam<FitCase>
{};

TEST_P(FitScreen, TurnsTheAuthoredHorizontalAngleIntoTheVerticalOneOfThisScreen)
{
    PlayerWorld world;
    // Set before the component is added, because the angle is checked straight after that without
    // a step.
    world.platform.SetScreenSize(GetParam().width, GetParam().height);
    engine::SceneObject& eye = world.scene.CreateObject("Camera");
    auto& camera = eye.AddComponent<engine::Camera>();
    // This authored angle is read as the horizontal one. Adding the fit keeps it as
    // p_horizontalFov and overwrites the camera's field of view with the vertical angle.
    camera.SetFieldOfView(60.0f);
    const auto& fit =
        eye.AddComponent<Gribo::CameraFitScreen>(Gribo::CameraFitScreen::Settings{&camera, 2.0f});
    EXPECT_FLOAT_EQ(fit.p_horizontalFov(), 60.0f);
    EXPECT_NEAR(camera.FieldOfView(), GetParam().verticalDeg, 0.05f);
}

// The vertical angle is 2 * atan(tan(30°) * height / width). For 1080 by 1920 that is 2 *
// atan(0.577 * 1.778), about 91.49 degrees; for 1920 by 1080 it is about 35.98, and a square
// screen keeps 60.
const FitCase kScreens[] = {
    {"Portrait1080x1920", 1080, 1920, 91.49f},
    {"Landscape1920x1080", 1920, 1080, 35.98f},
    {"Square", 800, 800, 60.0f},
};
INSTANTIATE_TEST_SUITE_P(CameraFitScreen, FitScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<FitCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
} // namespace player_test
