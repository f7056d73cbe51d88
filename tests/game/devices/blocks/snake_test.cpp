// The snake: its head glides along the chain, activating each block it reaches; a block shrinks
// away, hides, waits and deactivates itself until the next pass.
#include "game/devices/blocks/block_builders.h"

#include "engine/core/scene_object.h"
#include "tests/game/player/player_rig_world.h"

#include <gtest/gtest.h>

namespace blocks_test {
namespace {

using Gribo::Snake;
using Gribo::SnakeBlock;
using player_test::Vector3;

// Runs a snake over a row of blocks and watches which block objects are active and in what state.
// SnakeWorld lays the blocks along x, builds the snake from them and finds each block again by its
// name, so an index in the list is also the index in the chain. Tests then step the world: the
// head activates a block, and the block runs through Shrink, WaitTime and End on its own timings.
struct SnakeWorld
{
    explicit SnakeWorld(int count)
    {
        std::vector<Vector3> positions;
        for (int i = 0; i < count; ++i)
        {
            // Blocks stand at x = 0, 2, 4 and so on; the ball test relies on block 1 being at x =
            // 2.
            positions.emplace_back(2.0f * static_cast<float>(i), 0.0f, 0.0f);
        }
        SnakeBlock::Settings timings;
        // Shrinking lasts 1 / 2 = 0.5 s and the hidden wait another 0.5 s, 25 steps each.
        timings.m_speedShrink = 2.0f;
        timings.m_timeEnd = 0.5f;
        Snake::Settings head;
        head.m_smoothTime = 0.1f;
        head.m_minDistance = 0.1f;
        engine::SceneObject& root = world.scene.CreateObject("Snake");
        snake = &Gribo::AddSnake(root, positions, 1.0f, timings, head);
        for (int i = 0; i < count; ++i)
        {
            // The names must match those AddSnake gives, counted from 0.
            blocks.push_back(world.scene.FindObject("Snake/Block " + std::to_string(i)));
        }
    }

    /// The indices of the blocks in the order they became active, over the given steps.
    std::vector<int> Activations(int steps)
    {
        std::vector<int> order;
        // Starting from all false, a block already active after the first step counts as
        // activated.
        std::vector<bool> was(blocks.size(), false);
        for (int s = 0; s < steps; ++s)
        {
            world.Steps(1);
            for (size_t i = 0; i < blocks.size(); ++i)
            {
                const bool active = blocks[i]->ActiveSelf();
                // Only the change from inactive to active is recorded, so a block that stays
                // active for many steps appears once per pass.
                if (active && !was[i])
                {
                    order.push_back(static_cast<int>(i));
                }
                was[i] = active;
            }
        }
        return order;
    }

    player_test::PlayerRigWorld world;
    Snake* snake = nullptr;
    std::vector<engine::SceneObject*> blocks;
};

TEST(SnakeTest, TheHeadStartsOnTheFirstBlockAndActivatesTheOthersInChainOrder)
{
    SnakeWorld s(3);
    for (engine::SceneObject* block : s.blocks)
    {
        EXPECT_FALSE(block->ActiveSelf()) << "out of sight until the head reaches it";
    }
    EXPECT_EQ(s.snake->p_currentIndex(), 1) << "the first block approached is the second";
    // Block 0 comes third because the head starts on it and returns only after the end of the
    // chain.
    const std::vector<int> expected = {1, 2, 0, 1, 2};
    const std::vector<int> order = s.Activations(400);
    // Guards the range below, which would run past the end of a shorter list. The 400 steps may
    // yield more than five entries; only the first five are compared.
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), expected);
}

TEST(SnakeTest, AnActivatedBlockShrinksHidesWaitsAndDeactivatesItself)
{
    SnakeWorld s(2);
    SnakeBlock* block = s.blocks[1]->GetComponent<SnakeBlock>();
    ASSERT_TRUE(s.world.StepUntil([&] { return s.blocks[1]->ActiveSelf(); }));
    EXPECT_EQ(block->p_state(), SnakeBlock::State::Shrink);
    int steps = 0;
    // The limit of 100 steps, 2 s, keeps a stuck block from hanging the test; the checks after the
    // loop then fail.
    while (block->p_state() == SnakeBlock::State::Shrink && steps < 100)
    {
        s.world.Steps(1);
        ++steps;
    }
    EXPECT_NEAR(steps * 0.02f, 0.5f, 0.06f) << "1 / speedShrink";
    ASSERT_EQ(block->p_state(), SnakeBlock::State::WaitTime);
    steps = 0;
    // The object stays active through its hidden wait, so this counts the steps from hiding to
    // deactivation.
    while (s.blocks[1]->ActiveSelf() && steps < 100)
    {
        s.world.Steps(1);
        ++steps;
    }
    EXPECT_NEAR(steps * 0.02f, 0.5f, 0.06f) << "timeEnd";
    EXPECT_EQ(block->p_state(), SnakeBlock::State::End);
}

TEST(SnakeTest, ABallOnABlockFallsWhenItVanishes)
{
    SnakeWorld s(2);
    ASSERT_TRUE(s.world.StepUntil([&] { return s.blocks[1]->ActiveSelf(); }));
    engine::SceneObject& ball = s.world.PlayerBall(Vector3(2.0f, 0.3f, 0.0f));
    // Five steps are 0.1 s, well inside the 0.5 s of shrinking, so the block still carries the
    // ball.
    s.world.Steps(5);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.05f) << "resting on the block";
    // With the five before, 45 steps have passed. Shrinking takes about 25, which leaves some 20
    // for the fall.
    s.world.Steps(40);
    EXPECT_LT(ball.GetTransform().Position().y, -0.5f) << "the block vanished under it";
}

TEST(SnakeTest, AChainOfOneBlockIsReachedAgainEachPassAndFinishesItsCycleFirst)
{
    SnakeWorld s(1);
    SnakeBlock* block = s.blocks[0]->GetComponent<SnakeBlock>();
    s.world.Steps(1);
    // With one block the next index wraps round to the same block.
    EXPECT_EQ(s.snake->p_currentIndex(), 0);
    EXPECT_TRUE(s.blocks[0]->ActiveSelf());
    ASSERT_TRUE(s.world.StepUntil([&] { return block->p_state() == SnakeBlock::State::WaitTime; }));
    // 0.2 s is less than the wait of 0.5 s, so a change of state here could only come from the
    // head.
    s.world.Steps(10);
    EXPECT_EQ(block->p_state(), SnakeBlock::State::WaitTime) << "the head's visits change nothing meanwhile";
    // The block deactivates itself at the end and the head, still on it, activates it again.
    EXPECT_TRUE(s.world.StepUntil([&] { return block->p_state() == SnakeBlock::State::Shrink; }, 40));
    EXPECT_TRUE(s.blocks[0]->ActiveSelf());
}

} // namespace
} // namespace blocks_test
