// Shrinking blocks through real contacts: a ball lands on a block over a lower floor, the block
// shrinks away, waits (paused while a ball is in its space) and grows back.
#include "game/devices/blocks/block_builders.h"

#include "tests/game/player/player_rig_world.h"

#include <gtest/gtest.h>

namespace blocks_test {
namespace {

using Gribo::ScaledBlock;
using player_test::Vector3;

// Drives one shrinking block with a real ball and times its states: Idle, Shrink on a touch,
// WaitTime while hidden, Dilate, then Idle again. The fixture builds a lower floor, the block over
// it and the ball above both, so stepping the world is enough to start the cycle. Tests advance
// with SecondsUntil and carry the ball in or out of the block's space; each call continues from
// the state the last one reached, so their order matters.
class ScaledBlockTest : public ::testing::Test
{
protected:
    ScaledBlockTest()
    {
        // Top at y = -0.6: a ball resting there sits inside the block's space (y -0.5 .. 0.1).
        world.Box("Below", Vector3(0.0f, -1.1f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
        ScaledBlock::Settings settings;
        // Speeds are scale per second, so shrinking takes 1 / 2 = 0.5 s and growing back 1 / 1 = 1
        // s.
        settings.m_speedShrink = 2.0f;
        settings.m_speedDilate = 1.0f;
        settings.m_timeBeforeDilate = 1.0f;
        engine::SceneObject& root = world.scene.CreateObject("Block");
        block = &Gribo::AddScaledBlock(root, engine::Vector2(1.0f), settings);
        // The two children exist only once AddScaledBlock has built them, so the lookup follows
        // it.
        inside = world.scene.FindObject("Block/Inside");
        outside = world.scene.FindObject("Block/Outside");
        ball = &world.PlayerBall(Vector3(0.0f, 0.6f, 0.0f));
    }

    /// Steps until the block is in that state; the seconds it took, or -1.
    float SecondsUntil(ScaledBlock::State state, int limit = 400)
    {
        int steps = 0;
        // The state is tested before stepping, so a block already there gives 0. Callers that
        // assert more than 0 thus reject both a timeout and a state reached too early. At 0.02 s a
        // step, 25 steps give 0.5 and the default limit is 8 s.
        while (block->p_state() != state && steps < limit)
        {
            world.Steps(1);
            ++steps;
        }
        return block->p_state() == state ? static_cast<float>(steps) * 0.02f : -1.0f;
    }

    // At x = 3 the ball is clear of the one unit wide block but still over the lower floor. The
    // five steps use up 0.1 s of the block's wait.
    void MoveBallAway() { world.Drop(*ball, Vector3(3.0f, -0.3f, 0.0f), 5); }

    player_test::PlayerRigWorld world;
    ScaledBlock* block = nullptr;
    engine::SceneObject* inside = nullptr;
    engine::SceneObject* outside = nullptr;
    engine::SceneObject* ball = nullptr;
};

TEST_F(ScaledBlockTest, ATouchShrinksItAwayThenItGrowsBackAfterItsWait)
{
    EXPECT_EQ(block->p_state(), ScaledBlock::State::Idle);
    ASSERT_GT(SecondsUntil(ScaledBlock::State::Shrink, 40), 0.0f) << "the ball landed on it";
    EXPECT_NEAR(SecondsUntil(ScaledBlock::State::WaitTime), 0.5f, 0.04f) << "1 / speedShrink";
    EXPECT_FALSE(inside->ActiveSelf());
    EXPECT_FALSE(outside->ActiveSelf());
    EXPECT_EQ(inside->GetTransform().LocalScale(), Vector3(0.0f));
    MoveBallAway();
    EXPECT_NEAR(SecondsUntil(ScaledBlock::State::Dilate), 1.0f - 0.1f, 0.04f) << "timeBeforeDilate";
    EXPECT_TRUE(inside->ActiveSelf());
    EXPECT_TRUE(outside->ActiveSelf());
    EXPECT_NEAR(SecondsUntil(ScaledBlock::State::Idle), 1.0f, 0.06f) << "1 / speedDilate";
    EXPECT_EQ(inside->GetTransform().LocalScale(), Vector3(1.0f));
}

TEST_F(ScaledBlockTest, ABallThatEntersTheEmptySpaceKeepsItGoneUntilItLeaves)
{
    ASSERT_GT(SecondsUntil(ScaledBlock::State::WaitTime), 0.0f);
    MoveBallAway();
    world.Steps(10);
    // A running timer here shows that the ball's entry is what stops it below.
    const float before = block->p_timer();
    EXPECT_GT(before, 0.0f);
    world.Drop(*ball, Vector3(0.0f, -0.2f, 0.0f), 10);
    EXPECT_TRUE(block->p_isWaiting());
    const float paused = block->p_timer();
    world.Steps(150);
    EXPECT_EQ(block->p_state(), ScaledBlock::State::WaitTime) << "three seconds with the ball inside";
    EXPECT_FLOAT_EQ(block->p_timer(), paused);

    MoveBallAway();
    EXPECT_FALSE(block->p_isWaiting());
    // The timer counts up, so 1 - paused is left. The tolerance covers what the five steps of
    // MoveBallAway may already have counted.
    EXPECT_NEAR(SecondsUntil(ScaledBlock::State::Dilate), 1.0f - paused, 0.1f)
        << "runs on from where it paused";
}

TEST_F(ScaledBlockTest, ABallOnTheBlockAsItVanishesDoesNotHoldItBack)
{
    // Half a second lets the ball land, yet must end before WaitTime, or the next assertion would
    // see 0 seconds.
    world.Steps(25);
    EXPECT_TRUE(block->p_isWaiting()) << "resting on the block is inside its space";
    ASSERT_GT(SecondsUntil(ScaledBlock::State::WaitTime), 0.0f);
    EXPECT_FALSE(block->p_isWaiting()) << "cleared as it vanished";
    EXPECT_NEAR(SecondsUntil(ScaledBlock::State::Dilate), 1.0f, 0.06f)
        << "the ball fell inside without entering again";
}

TEST_F(ScaledBlockTest, ATouchWhileGrowingBackShrinksItFromItsCurrentScale)
{
    ASSERT_GT(SecondsUntil(ScaledBlock::State::WaitTime), 0.0f);
    MoveBallAway();
    ASSERT_GT(SecondsUntil(ScaledBlock::State::Dilate), 0.0f);
    // 25 steps at a speed of 1 bring the scale to about 0.5.
    world.Steps(25);
    EXPECT_GT(inside->GetTransform().LocalScale().x, 0.3f);
    world.Drop(*ball, Vector3(0.0f, 0.5f, 0.0f), 0);
    ASSERT_GT(SecondsUntil(ScaledBlock::State::Shrink, 30), 0.0f);
    const float touched = inside->GetTransform().LocalScale().x;
    // A block already back at full size would make the check below prove nothing about growing.
    EXPECT_LT(touched, 0.99f);
    world.Steps(5);
    // Five steps take off 5 * 0.02 * 2 = 0.2, so a touch at 0.7 would leave 0.5.
    EXPECT_NEAR(inside->GetTransform().LocalScale().x, touched - 5 * 0.02f * 2.0f, 0.001f)
        << "shrinks from where it had grown to";
}

} // namespace
} // namespace blocks_test
