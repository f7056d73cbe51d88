// Respawn and reset through real physics: the release at level start, the current respawn point,
// leaving the level box, and the respawned body waiting for the follow camera.
#include "game/player/falling_reset_position.h"

#include "game/level/level_manager.h"
#include "game/player/camera_move.h"
#include "game/player/player_tags.h"
#include "game/player/respawn_collision.h"
#include "game/player/respawn_point_ref.h"
#include "game/player/set_player_at_start.h"
#include "game/player/world_boundaries_collision.h"
#include "tests/game/player/player_rig_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace player_test {
namespace {

using Gribo::FallingResetPosition;
using Gribo::RespawnCollision;
using Gribo::RespawnPointRef;

/// A floor, a boundary wall at x = 9, respawn points at x = 0 ("Start") and x = 4 ("Mid"), the
/// player frozen on the start, the world boundaries and a camera carrier following the player.
class RespawnWorld : public PlayerRigWorld
{
public:
    // The order matters: the points come first because RespawnCollision needs the starting
    // collider, then RespawnCollision because FallingResetPosition needs it, and the player before
    // the boundaries and the camera that refer to it.
    RespawnWorld()
    {
        Floor();
        engine::SceneObject& wall = Box("East wall", Vector3(9, 1, 0), Vector3(1, 2, 40));
        wall.SetTag(Gribo::kWorldBoundariesTag);
        engine::SceneObject& points = scene.CreateObject("Respawn points");
        start = &Point("Start", Vector3(0, 0.5f, 0), points);
        mid = &Point("Mid", Vector3(4, 0.5f, 0), points);

        player = &PlayerBall(Vector3(0, 0.5f, 0));
        body = &Body(*player);
        // Frozen as at the start of a level; SetPlayerAtStart undoes both this and the missing
        // gravity when the level can start.
        body->SetKinematic(true);
        body->SetUseGravity(false);
        player->AddComponent<Gribo::SetPlayerAtStart>(Gribo::SetPlayerAtStart::Settings{body});

        RespawnCollision::Settings respawn;
        respawn.m_respawnPointTag = Gribo::kRespawnTag;
        // Start is current from creation, so standing in its volume does not count as a new touch
        // and raises no event.
        respawn.m_baseStart = start->p_collider();
        respawn.m_parentRespawnPoints = &points.GetTransform();
        auto& respawnCollision = player->AddComponent<RespawnCollision>(respawn);

        FallingResetPosition::Settings reset;
        reset.m_tr = &player->GetTransform();
        reset.m_rb = body;
        reset.m_fallingParticles = &Particles("Puff");
        reset.m_fallingParticlesTransform = &reset.m_fallingParticles->GetTransform();
        reset.m_respawnCollision = &respawnCollision;
        falling = &player->AddComponent<FallingResetPosition>(reset);

        Gribo::WorldBoundariesCollision::Settings boundaries;
        boundaries.m_playerRb = body;
        boundaries.m_checkedTag = Gribo::kWorldBoundariesTag;
        boundaries.m_ceilingObjectName = Gribo::kCeilingObjectName;
        scene.CreateObject("World boundaries").AddComponent<Gribo::WorldBoundariesCollision>(boundaries);

        carrier = &scene.CreateObject("Camera carrier");
        Gribo::CameraMove::Settings camera;
        camera.m_playerTr = &player->GetTransform();
        // The carrier lags behind the player by this smoothing, and the wait after a respawn
        // depends on that lag.
        camera.m_smoothTime = 0.3f;
        camera.m_cameraStopperLayer = engine::LayerMask::Of(Gribo::kCameraStopperLayer);
        carrier->AddComponent<Gribo::CameraMove>(camera);
    }

    RespawnPointRef& Point(const std::string& name, const Vector3& position, engine::SceneObject& parent)
    {
        // A trigger of 1 unit per side: the ball passes through it and is registered, but is not
        // stopped.
        engine::SceneObject& volume =
            Volume(name, position, Vector3(1.0f), Gribo::kRespawnTag, 0, &parent.GetTransform());
        RespawnPointRef::Settings settings;
        settings.m_collider = volume.GetComponent<engine::BoxCollider>();
        settings.m_transform = &volume.GetTransform();
        settings.m_graphicsTransform =
            &scene.CreateObject(name + " graphics", &volume.GetTransform()).GetTransform();
        settings.m_particles = &Particles(name + " particles", &volume.GetTransform());
        return volume.AddComponent<RespawnPointRef>(settings);
    }

    float CarrierDistance() const
    {
        // The value that decides the release of a waiting body, with the threshold at 1 unit.
        return glm::distance(carrier->GetTransform().Position(), player->GetTransform().Position());
    }

    RespawnPointRef* start = nullptr;
    RespawnPointRef* mid = nullptr;
    engine::SceneObject* player = nullptr;
    engine::Rigidbody* body = nullptr;
    FallingResetPosition* falling = nullptr;
    engine::SceneObject* carrier = nullptr;
};

TEST(SetPlayerAtStart, ReleasesTheBodyOnceWhenTheLevelCanStart)
{
    RespawnWorld world;
    // With gravity or a moving body the ball would have left its place after ten steps, so the
    // exact position shows that both are off.
    world.Steps(10);
    EXPECT_EQ(world.player->GetTransform().Position(), Vector3(0, 0.5f, 0)) << "frozen until play may begin";

    Gribo::LevelManager::m_onLevelCanStart.Raise();
    EXPECT_FALSE(world.body->IsKinematic());
    EXPECT_TRUE(world.body->UseGravity());
    EXPECT_FALSE(world.player->GetComponent<Gribo::SetPlayerAtStart>()->IsEnabled());

    // Frozen again by hand, so that a second reaction to the event would become visible.
    world.body->SetKinematic(true);
    Gribo::LevelManager::m_onLevelCanStart.Raise();
    EXPECT_TRUE(world.body->IsKinematic()) << "a second start is not heard";
}

TEST(RespawnCollision, TheLastNewlyTouchedPointIsCurrent)
{
    RespawnWorld world;
    std::vector<std::string> touched;
    const engine::Subscription subscription = RespawnCollision::m_onRespawnPointTouched.Subscribe(
        [&](engine::Ref<engine::Transform> point, engine::Ref<engine::ParticleSystem> particles) {
            // The name tells which point was touched, and the suffix shows that the event also
            // carried that point's particles.
            touched.push_back(point->GetObject().Name() + (particles ? " with particles" : ""));
        });
    EXPECT_TRUE(world.start->p_isRotating());
    EXPECT_TRUE(world.start->p_particles()->IsPlaying()) << "the starting point plays on creation";

    // The body is kinematic: each teleport is a trigger enter or exit at the next step.
    for (const float x : {4.0f, 2.0f, 4.0f, 0.0f})
    {
        // Mid spans x = 3.5 to 4.5 and Start x = -0.5 to 0.5, so x = 2 is outside both even with
        // the ball's radius. The path enters Mid, leaves it, enters it again while it is still
        // current, then enters Start.
        world.player->GetTransform().SetPosition(Vector3(x, 0.5f, 0));
        world.Steps(2);
    }

    EXPECT_EQ(touched, (std::vector<std::string>{"Mid with particles", "Start with particles"}))
        << "touching the current point again raises nothing; an earlier point becomes current again";
    // Rotation marks the current point, so it must have moved from Mid back to Start.
    EXPECT_TRUE(world.start->p_isRotating());
    EXPECT_FALSE(world.mid->p_isRotating());
}

TEST(FallingResetPosition, LeavingTheBoxRespawnsOnTheLastPointAndWaitsForTheCamera)
{
    RespawnWorld world;
    // The body must be released first, since a kinematic one would not be carried on by its
    // velocity through the contacts.
    Gribo::LevelManager::m_onLevelCanStart.Raise();
    // Sends the ball along x through Mid at x = 4 and on to the wall, whose near face is at x =
    // 8.5.
    world.body->SetVelocity(Vector3(8, 0, 0));
    int resets = 0;
    const engine::Subscription subscription =
        Gribo::WorldBoundariesCollision::m_onOtherSideCollision.Subscribe([&] { ++resets; });
    ASSERT_TRUE(world.StepUntil([&] { return world.falling->p_isWaitingForCamera(); }, 200));
    // The contact with the wall must ask for one reset, even if it lasts for several steps.
    EXPECT_EQ(resets, 1);
    // Mid was touched on the way, so it has replaced Start as the place to return to.
    EXPECT_EQ(world.falling->p_currentRespawnPoint(), &world.mid->GetTransform());

    // The body hangs on the point, rotation and velocity cleared, until the carrier comes within
    // 1 unit; the carrier then releases it in the very frame it arrives.
    EXPECT_GE(world.CarrierDistance(), 1.0f);
    int waitedFrames = 0;
    // The limit of 300 ends the loop if the carrier never arrives; the checks after it then fail
    // instead of the test hanging.
    while (world.body->IsKinematic() && waitedFrames < 300)
    {
        EXPECT_EQ(world.player->GetTransform().Position(), Vector3(4, 0.5f, 0));
        EXPECT_EQ(world.player->GetTransform().Rotation(), engine::Quaternion(1, 0, 0, 0));
        EXPECT_EQ(world.body->Velocity(), Vector3(0.0f));
        EXPECT_FALSE(world.body->UseGravity());
        world.Steps(1);
        ++waitedFrames;
        if (world.body->IsKinematic())
        {
            // Checked after each step, so a release that comes even one step after the carrier's
            // arrival fails.
            ASSERT_GE(world.CarrierDistance(), 1.0f) << "still waiting though the camera is near";
        }
    }
    // The wait must last more than one step, otherwise the loop would have proved little about the
    // hanging body.
    EXPECT_GT(waitedFrames, 1);
    EXPECT_LT(world.CarrierDistance(), 1.0f);
    EXPECT_TRUE(world.body->UseGravity());
    EXPECT_FALSE(world.falling->p_isWaitingForCamera());
    EXPECT_TRUE(world.mid->p_particles()->IsPlaying());
    EXPECT_TRUE(world.scene.FindObject("Puff")->GetComponent<engine::ParticleSystem>()->IsPlaying());
}

TEST(FallingResetPosition, ACreaturesRequestRespawnsAfterATenthOfASecondAndOnlyTrueReleases)
{
    RespawnWorld world;
    Gribo::LevelManager::m_onLevelCanStart.Raise();
    // Away from both points, so the later position can only come from the respawn.
    world.player->GetTransform().SetPosition(Vector3(-5, 0.25f, 3));
    world.Steps(1);

    FallingResetPosition::m_onResetPosition.Raise();
    // At 0.02 s per step this is 0.08 s, still short of the delay; the two steps that follow bring
    // it to 0.12 s.
    world.Steps(4);
    EXPECT_FALSE(world.falling->p_isWaitingForCamera()) << "the body still moves freely for 0.1 s";
    world.Steps(2);
    ASSERT_TRUE(world.falling->p_isWaitingForCamera());
    EXPECT_EQ(world.player->GetTransform().Position(), Vector3(0, 0.5f, 0)) << "on the starting point";

    // Raised by hand in place of the carrier. No step runs between these events, so the camera
    // itself cannot release the body in the meantime.
    Gribo::CameraMove::m_onNearPlayer.Raise(false);
    EXPECT_TRUE(world.body->IsKinematic());
    Gribo::CameraMove::m_onNearPlayer.Raise(true);
    EXPECT_FALSE(world.body->IsKinematic());
    // Makes the body look as if it were waiting although the waiting flag is already cleared, so
    // the next event shows that the flag decides and not the body's state.
    world.body->SetKinematic(true);
    Gribo::CameraMove::m_onNearPlayer.Raise(true);
    EXPECT_TRUE(world.body->IsKinematic()) << "not waiting: nothing changes";
}

} // namespace
} // namespace player_test
