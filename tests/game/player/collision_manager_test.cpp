// The contact relay through real contacts of a player ball: the six events, their payloads, the
// normal seen from the player, the snapshot rule of a raise, and CheckLayer.
#include "game/player/collision_manager.h"
#include "game/player/collision_suscriber.h"

#include "engine/core/scene_object.h"
#include "tests/game/player/player_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace player_test {
namespace {

using engine::Vector3;
using Gribo::CollisionManager;

// Puts a ball with a contact relay among boxes in a small physics world, steps it and records what
// the relay's six events carry. The events are static, so a listener subscribes without knowing
// the ball, and the recorder turns payloads into copies that can be read after the steps. One test
// drops a listener from inside another to pin down whom a raise calls. The last part checks a
// layer against a mask through the subscriber base class.
struct Received
{
    std::string event;
    bool hasRecord = false;
    std::string collider;
    const engine::Rigidbody* body = nullptr;
    Vector3 normal{0.0f};
};

/// Subscribes to the six events for its lifetime and copies what each payload carried.
class RelayRecorder
{
public:
    RelayRecorder()
    {
        Listen(CollisionManager::m_onTriggerEnter, "trigger enter");
        Listen(CollisionManager::m_onTriggerExit, "trigger exit");
        Listen(CollisionManager::m_onTriggerStay, "trigger stay");
        Listen(CollisionManager::m_onCollisionEnter, "collision enter");
        Listen(CollisionManager::m_onCollisionExit, "collision exit");
        Listen(CollisionManager::m_onCollisionStay, "collision stay");
    }

    // Returns the earliest record of that name, or null if the event never came. The pointer leads
    // into the vector, so it must not be kept across further steps: another record may move the
    // storage.
    const Received* First(const std::string& event) const
    {
        for (const Received& r : received)
        {
            if (r.event == event)
            {
                return &r;
            }
        }
        return nullptr;
    }

    std::vector<Received> received;

private:
    void Listen(CollisionManager::ContactEvent& event, const char* name)
    {
        // The handler captures this, so a recorder has to stay where it was built for as long as
        // it listens.
        _subscriptions.push_back(
            event.Subscribe([this, name](const CollisionManager::ReturnedObject& payload) {
                Received r;
                r.event = name;
                r.hasRecord = payload.m_collision != nullptr;
                // The collider's name is copied during the raise, so later checks do not depend on
                // the payload; a missing collider is recorded as an empty name.
                r.collider = payload.m_collider != nullptr ? payload.m_collider->GetObject().Name() : "";
                r.body = payload.m_playerRB;
                // A record may hold no contact points. The first one is read only if it exists,
                // and otherwise the normal stays zero.
                if (payload.m_collision != nullptr && payload.m_collision->ContactCount() > 0)
                {
                    r.normal = payload.m_collision->GetContact(0).m_normal;
                }
                received.push_back(r);
            }));
    }

    // Declared after received and so destroyed before it: no handler can write to a vector that is
    // already gone.
    std::vector<engine::Subscription> _subscriptions;
};

// Gives the relay the ball's own body, which is the one the payloads are expected to name as the
// player's.
engine::SceneObject& Player(PlayerWorld& world, const Vector3& position)
{
    engine::SceneObject& ball = world.Ball("Player", position);
    ball.AddComponent<CollisionManager>(&physics_test::PhysicsScene::Body(ball));
    return ball;
}

TEST(CollisionManager, RelaysAllSixMomentsWithTheirPayloads)
{
    PlayerWorld world;
    // The floor's top lies at -0.5 + 0.5 = 0 and it reaches from x = -5 to 5, so it is also under
    // the volume at x = 3.
    world.Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    engine::SceneObject& volume = world.Box("Volume", Vector3(3, 0.5f, 0), Vector3(1.0f));
    volume.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    engine::SceneObject& player = Player(world, Vector3(0, 0.25f, 0));
    const engine::Rigidbody* body = &physics_test::PhysicsScene::Body(player);
    RelayRecorder recorder;

    // Three stops bring out the six events: on the floor, inside the volume while still over the
    // floor, and up in the air, away from both. Three steps leave room for a stay after an enter;
    // one step is enough for the exits.
    world.Steps(3);
    player.GetTransform().SetPosition(Vector3(3, 0.25f, 0));
    world.Steps(3);
    player.GetTransform().SetPosition(Vector3(0, 5, 0));
    world.Steps(1);

    for (const char* event : {"trigger enter", "trigger stay", "trigger exit"})
    {
        const Received* r = recorder.First(event);
        ASSERT_NE(r, nullptr) << event;
        EXPECT_FALSE(r->hasRecord) << event;
        EXPECT_EQ(r->collider, "Volume") << event;
        EXPECT_EQ(r->body, body) << event;
    }
    for (const char* event : {"collision enter", "collision stay", "collision exit"})
    {
        const Received* r = recorder.First(event);
        ASSERT_NE(r, nullptr) << event;
        EXPECT_TRUE(r->hasRecord) << event;
        EXPECT_EQ(r->collider, "Floor") << event;
        EXPECT_EQ(r->body, body) << event;
    }
    // The distance is squared, so the limit of 1e-10 allows an error of 1e-5 in the normal.
    EXPECT_LT(physics_test::Distance2(recorder.First("collision enter")->normal, Vector3(0, 1, 0)), 1e-10f);
}

TEST(CollisionManager, ACeilingHitFromBelowComesWithAStraightDownNormal)
{
    PlayerWorld world;
    // Without gravity the ball keeps its upward speed until it meets the ceiling's underside at
    // 3.1 - 0.1 = 3.
    world.physics.SetGravity(Vector3(0.0f));
    world.Box("Ceiling", Vector3(0, 3.1f, 0), Vector3(10, 0.2f, 10));
    engine::SceneObject& player = Player(world, Vector3(0, 1, 0));
    // The slight sideways speed slants the path, so a normal taken from the direction of travel
    // would not come out straight down.
    physics_test::PhysicsScene::Body(player).SetVelocity(Vector3(0.3f, 6, 0));
    RelayRecorder recorder;
    ASSERT_TRUE(world.StepUntil([&] { return recorder.First("collision enter") != nullptr; }, 100));
    EXPECT_EQ(recorder.First("collision enter")->collider, "Ceiling");
    EXPECT_LT(physics_test::Distance2(recorder.First("collision enter")->normal, Vector3(0, -1, 0)), 1e-10f);
}

TEST(CollisionManager, ARaiseCallsEverySubscriberItStartedWith)
{
    PlayerWorld world;
    world.Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    Player(world, Vector3(0, 0.25f, 0));
    // Lets the ball come to rest in contact first, so that the steps below raise the stay event
    // and not the enter.
    world.Steps(3);

    int firstCalls = 0;
    int secondCalls = 0;
    // Declared ahead of first, whose handler refers to it, and filled in afterwards so that it is
    // called second.
    engine::Subscription second;
    engine::Subscription first =
        CollisionManager::m_onCollisionStay.Subscribe([&](const CollisionManager::ReturnedObject&) {
            ++firstCalls;
            second.Reset();
        });
    second = CollisionManager::m_onCollisionStay.Subscribe(
        [&](const CollisionManager::ReturnedObject&) { ++secondCalls; });
    world.Steps(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1) << "removed during the raise, yet called by it";
    // The removal takes hold from the next raise on: the first counter moves to 2 and the second
    // stays at 1.
    world.Steps(1);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 1);
}

// Brings the inherited CheckLayer into public view so that the test can call it directly.
class LayerProbe : public Gribo::CollisionSuscriber
{
public:
    using CollisionSuscriber::CheckLayer;
};

struct LayerCase
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    int layer;
    engine::LayerMask mask;
    bool expected;
};

class CheckLayer : public ::testing::TestWithParam<LayerCase>
{};

TEST_P(CheckLayer, TestsTheBitOfTheCollidersLayer)
{
    PlayerWorld world;
    engine::SceneObject& wall = world.Box("Wall", Vector3(0.0f), Vector3(1.0f));
    wall.SetLayer(GetParam().layer);
    const auto& probe = world.scene.CreateObject("Probe").AddComponent<LayerProbe>();
    EXPECT_EQ(probe.CheckLayer(*wall.GetComponent<engine::BoxCollider>(), GetParam().mask),
              GetParam().expected);
}

// Layers 0 and 31 try both ends of the mask. Layer 8 against the bit of 9 catches a shift that is
// off by one, and 12 against the bits of 3 and 12 shows that one matching bit is enough.
const LayerCase kLayers[] = {
    {"EmptyMaskDefaultLayer", 0, engine::LayerMask::None(), false},
    {"EmptyMaskLastLayer", 31, engine::LayerMask::None(), false},
    {"FullMaskDefaultLayer", 0, engine::LayerMask::All(), true},
    {"FullMaskLastLayer", 31, engine::LayerMask::All(), true},
    {"ItsOwnBit", 8, engine::LayerMask::Of(8), true},
    {"ANeighbouringBit", 8, engine::LayerMask::Of(9), false},
    {"OneOfSeveral", 12, engine::LayerMask::Of(3) | engine::LayerMask::Of(12), true},
};
INSTANTIATE_TEST_SUITE_P(CollisionSuscriber, CheckLayer, ::testing::ValuesIn(kLayers),
                         [](const ::testing::TestParamInfo<LayerCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
} // namespace player_test
