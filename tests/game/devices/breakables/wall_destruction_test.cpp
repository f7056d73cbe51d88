// Breakable walls through real contacts: the Hammer and the Super smash them by rolling in, the
// chunks fly from the point of impact with real physics and shrink away; other characters bounce.
#include "game/devices/breakables/breakable_builders.h"

#include "engine/core/scene_object.h"
#include "tests/game/devices/breakables/breakables_world.h"

#include <gtest/gtest.h>

namespace breakables_test {
namespace {

// The scenes here build one breakable wall and a ball, throw the ball along +x and step the
// physics, so each outcome comes from a contact and from the character chosen with Become
// beforehand. The constructor keeps pointers to the whole wall and to its broken twin, and the
// tests tell a smash by which of the two is active. Chunk checks then read the children of the
// broken object, their velocities just after the impact and their scale later on.
class WallWorld : public BreakablesWorld
{
public:
    explicit WallWorld(float distanceMax = 2.0f, float widthZ = 2.0f)
    {
        Gribo::WallDestruction::Settings settings;
        settings.m_force = 3.0f;
        settings.m_distanceMax = distanceMax;
        // The wall is 0.5 thick and centred on x = 0, so its faces lie at x = -0.25 and 0.25. The
        // position limits in the character test are built on those two faces.
        wall = &Gribo::AddBreakableWall(Root("Wall", Vector3(0.0f)), engine::Vector2(0.5f, widthZ), 1.0f,
                                        0.5f, -0.5f, settings);
        ball = &PlayerBall(Vector3(-2.0f, 0.25f, 0.0f));
        wallOk = scene.FindObject("Wall/WallOk");
        broken = scene.FindObject("Wall/WallDestroyed");
    }

    void RollIn()
    {
        // The launch sets the start point as well as the speed, so a second RollIn repeats the
        // first one wherever the bounce left the ball.
        Launch(*ball, Vector3(-1.5f, 0.25f, 0.0f), Vector3(4.0f, 0.0f, 0.0f));
        Steps(40);
    }

    Gribo::WallDestruction* wall = nullptr;
    engine::SceneObject* ball = nullptr;
    engine::SceneObject* wallOk = nullptr;
    engine::SceneObject* broken = nullptr;
};

struct CharacterCase
{
    State state;
    bool smashes;
};

class WallCharacterTest : public ::testing::TestWithParam<CharacterCase>
{};

TEST_P(WallCharacterTest, OnlyTheHammerAndTheSuperSmashIt)
{
    WallWorld world;
    WallWorld::Become(GetParam().state);
    world.RollIn();
    EXPECT_EQ(world.wall->p_isDestroyed(), GetParam().smashes);
    EXPECT_EQ(world.wallOk->ActiveSelf(), !GetParam().smashes);
    EXPECT_EQ(world.broken->ActiveSelf(), GetParam().smashes);
    if (GetParam().smashes)
    {
        EXPECT_GT(world.ball->GetTransform().Position().x, 0.25f)
            << "rolled on through the debris, past the wall";
    }
    else
    {
        EXPECT_LT(world.ball->GetTransform().Position().x, -0.3f) << "bounced off the wall";
    }
}

const CharacterCase kCharacterCases[] = {
    {State::Tutorial, false}, {State::Harvester, false}, {State::Trigger, false},
    {State::Hammer, true},    {State::Super, true},
};
INSTANTIATE_TEST_SUITE_P(Characters, WallCharacterTest, ::testing::ValuesIn(kCharacterCases));

TEST(WallDestructionTest, BecomingTheHammerAfterABounceSmashesItOnTheNextRoll)
{
    WallWorld world;
    WallWorld::Become(State::Harvester);
    world.RollIn();
    ASSERT_FALSE(world.wall->p_isDestroyed());
    // The earlier bounce must leave the wall breakable: the character is judged again at each hit.
    // Changing back to the Harvester afterwards must not bring the whole wall back.
    WallWorld::Become(State::Hammer);
    world.RollIn();
    EXPECT_TRUE(world.wall->p_isDestroyed());
    WallWorld::Become(State::Harvester);
    world.Steps(10);
    EXPECT_FALSE(world.wallOk->ActiveSelf()) << "a smashed wall stays smashed";
}

TEST(WallDestructionTest, ChunksNearTheImpactFlyAwayFromThePlayerAndFarOnesTowardsIt)
{
    // A long wall and a short reach: the chunks at its ends lie beyond distanceMax.
    WallWorld world(1.0f, 4.0f);
    WallWorld::Become(State::Hammer);
    world.Launch(*world.ball, Vector3(-1.0f, 0.25f, 0.0f), Vector3(4.0f, 0.0f, 0.0f));
    // Stopping at the break, not after a fixed count, means the velocities are read two steps
    // after the impact, before later contacts can change them much.
    ASSERT_TRUE(world.StepUntil([&] { return world.wall->p_isDestroyed(); }, 60));
    world.Steps(2);
    engine::Rigidbody* nearest = nullptr;
    engine::Rigidbody* farthest = nullptr;
    for (engine::Transform* chunk : world.broken->GetTransform().Children())
    {
        // The ball hits at z = 0 and the wall spans z from -2 to 2, so the distance along z stands
        // for the distance to the impact. The middle chunk is within the reach of 1, the end ones
        // are outside it.
        const float z = std::fabs(chunk->Position().z);
        auto* body = chunk->GetObject().GetComponent<engine::Rigidbody>();
        if (nearest == nullptr || z < std::fabs(nearest->Position().z))
        {
            nearest = body;
        }
        if (farthest == nullptr || z > std::fabs(farthest->Position().z))
        {
            farthest = body;
        }
    }
    ASSERT_NE(nearest, nullptr);
    EXPECT_GT(nearest->Velocity().x, 1.0f) << "pushed on, away from the player";
    EXPECT_LT(farthest->Velocity().x, 0.0f) << "beyond distanceMax the factor turns negative";
}

TEST(WallDestructionTest, ChunksShrinkAndHide)
{
    WallWorld world;
    WallWorld::Become(State::Super);
    world.RollIn();
    ASSERT_TRUE(world.wall->p_isDestroyed());
    const engine::Transform& chunk = *world.broken->GetTransform().Children().front();
    EXPECT_LT(chunk.LocalScale().x, 1.0f);
    world.Steps(20);
    for (const engine::Transform* piece : world.broken->GetTransform().Children())
    {
        EXPECT_GT(piece->Position().y, 0.0f) << "the debris lies on the floor";
    }
    world.Steps(100);
    // With the 20 steps above, 120 have passed since RollIn, on top of those it spent after the
    // hit. A scale of 1 losing 0.5 a second needs two seconds to reach 0.
    EXPECT_FALSE(chunk.GetObject().ActiveSelf()) << "speedScale -0.5: gone within two seconds";
}

} // namespace
} // namespace breakables_test
