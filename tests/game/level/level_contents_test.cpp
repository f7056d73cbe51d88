// Coins, portals and minigame starters through real contacts of the rolling ball: each is taken
// once, scores, is remembered in the next play (from the level's save file), and the coins follow
// the player's character.
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/level_content_minigame.h"
#include "game/level/level_object_coin.h"
#include "game/level/level_object_portal.h"
#include "game/player/collision_manager.h"
#include "game/player/player_state.h"
#include "game/progress/level_goal.h"
#include "tests/game/level/level_world.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace level_test {
namespace {

using Gribo::LevelGoal;
using Gribo::LevelObjectCoin;
using Gribo::PlayerState;
using DataType = Gribo::LevelManager::DataType;

// Each coin is an id, an x position and its points. Rolling past x = 1 takes both coins for 2 + 3
// = 5, while rolling only past -2 reaches just coin 1 for 2.
LevelSetup TwoCoins()
{
    LevelSetup decl;
    decl.totalPoints = 10;
    decl.coins = {{1, -3.0f, 2}, {2, 0.0f, 3}};
    return decl;
}

TEST(LevelContents, CoinsScoreOnceAndStayCollectedInTheNextPlay)
{
    LevelWorld world(TwoCoins());
    world.Load();
    world.RollPast(1.0f);
    EXPECT_EQ(world.Manager().p_currentLevel()->p_score(), 5);
    EXPECT_EQ(world.CounterText(DataType::Score), "5");
    EXPECT_TRUE(world.Manager().IDExists(1, LevelGoal::GrabbedCoins));
    EXPECT_TRUE(world.Manager().IDExists(2, LevelGoal::GrabbedCoins));
    world.StepSeconds(0.5);
    for (int id : {1, 2})
    {
        EXPECT_EQ(world.Coin(id).p_status(), LevelObjectCoin::Status::Disabled) << "its burst is over";
        EXPECT_FALSE(world.ObjectActive("Coins/Coin " + std::to_string(id)));
    }
    world.StepSeconds(1.0);

    world.Unload();
    world.Load();
    EXPECT_FALSE(world.ObjectActive("Coins/Coin 1"));
    EXPECT_FALSE(world.ObjectActive("Coins/Coin 2"));
    // Read before the ball has rolled again, so the 5 has to come from what the first play saved.
    EXPECT_EQ(world.CounterText(DataType::Score), "5");
    world.RollPast(1.0f);
    EXPECT_EQ(world.Manager().p_currentLevel()->p_score(), 5) << "nothing is taken twice";
}

TEST(LevelContents, ACoinTouchedTwiceInARowScoresOnce)
{
    LevelWorld world(TwoCoins());
    world.Load();
    engine::Collider* collider = world.Coin(1).m_collider.Get();
    ASSERT_NE(collider, nullptr);
    // The contacts are raised by hand with no frame between them, so the second arrives before the
    // coin's burst has had time to disable it. Two scored touches would give 4.
    for (int touch = 0; touch < 2; ++touch)
    {
        Gribo::CollisionManager::m_onTriggerEnter.Raise(
            Gribo::CollisionManager::ReturnedObject(nullptr, nullptr, collider));
    }
    EXPECT_EQ(world.Manager().p_currentLevel()->p_score(), 2);
}

TEST(LevelContents, AColliderOfAnotherTagIsIgnored)
{
    LevelWorld world(TwoCoins());
    world.Load();
    engine::Collider* collider = world.Coin(1).m_collider.Get();
    // The collider is still the coin's own; only its tag differs from a contact that would score
    // 2.
    collider->GetObject().SetTag("Untagged");
    Gribo::CollisionManager::m_onTriggerEnter.Raise(
        Gribo::CollisionManager::ReturnedObject(nullptr, nullptr, collider));
    EXPECT_EQ(world.Manager().p_currentLevel()->p_score(), 0);
}

TEST(LevelContents, OfTwoObjectsWithOneIdOnlyTheFirstReactsAndTakingItHidesBothNextPlay)
{
    LevelSetup decl;
    decl.totalPoints = 10;
    decl.coins = {{7, -3.0f, 2}, {7, 0.0f, 3}};
    LevelWorld world(decl);
    testing_support::LogCapture log;
    world.Load();
    EXPECT_LOG(log, "level", "id 7 is already taken");
    world.RollPast(1.0f);
    // 2 and not 5: the ball also rolled over the second coin, worth 3, which does not react
    // because its id was taken.
    EXPECT_EQ(world.Score(), 2);
    world.StepSeconds(0.5);
    world.Unload();
    world.Load();
    EXPECT_FALSE(world.ObjectActive("Coins/Coin 7"));
    // Both coins share one name, so the lookup above can answer for only one of them. The children
    // are walked instead, and the count makes sure that the loop really covers two.
    EXPECT_EQ(world.game.Find(kLevelScene, "Coins")->GetTransform().Children().size(), 2u);
    for (engine::Transform* coin : world.game.Find(kLevelScene, "Coins")->GetTransform().Children())
    {
        EXPECT_FALSE(coin->GetObject().ActiveSelf());
    }
}

// changes are the character states raised in order after loading; markShown tells whether the coin
// shows its mark instead of its graphics, and taken whether the ball then collects it.
struct CharacterCase
{
    const char* name;
    std::vector<PlayerState::State> changes;
    bool markShown;
    bool taken;
};

class CoinsFollowTheCharacter : public ::testing::TestWithParam<CharacterCase>
{};

TEST_P(CoinsFollowTheCharacter, MarkOrCoin)
{
    const CharacterCase& c = GetParam();
    LevelWorld world(TwoCoins());
    world.Load();
    for (PlayerState::State state : c.changes)
    {
        PlayerState::m_onStateChange.Raise(state);
    }
    EXPECT_EQ(world.Object("Coins/Coin 1/Mark").ActiveSelf(), c.markShown);
    EXPECT_EQ(world.Object("Coins/Coin 1/Graphics").ActiveSelf(), !c.markShown);
    // Stops short of the second coin at 0, so the score is coin 1's 2 points or nothing.
    world.RollPast(-2.0f);
    EXPECT_EQ(world.Manager().p_currentLevel()->p_score(), c.taken ? 2 : 0);
}

// The last state raised decides: Hammer followed by Super is collectable again. The empty row and
// the Tutorial row differ, since a coin starts out collectable but turns into a mark once Tutorial
// is announced.
const CharacterCase kCharacterCases[] = {
    {"AsAuthoredBeforeAnyChange", {}, false, true},
    {"HammerSeesMarks", {PlayerState::State::Hammer}, true, false},
    {"TriggerSeesMarks", {PlayerState::State::Trigger}, true, false},
    {"BackToTutorialSeesMarks", {PlayerState::State::Tutorial}, true, false},
    {"HarvesterTakes", {PlayerState::State::Harvester}, false, true},
    {"HammerThenSuperTakes", {PlayerState::State::Hammer, PlayerState::State::Super}, false, true},
};
INSTANTIATE_TEST_SUITE_P(LevelContents, CoinsFollowTheCharacter, ::testing::ValuesIn(kCharacterCases),
                         [](const ::testing::TestParamInfo<CharacterCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(LevelContents, APortalDiscoversItsLevelAndShowsItsFoundMarkInLaterPlays)
{
    LevelSetup decl;
    decl.portalsTotal = 2;
    decl.counters = {DataType::Score, DataType::Portal};
    // Id 1 at x = -3, leading to level number 4. Numbers count from 0 in the data, so the label
    // reads 5.
    decl.portals = {{1, -3.0f, 4}};
    LevelWorld world(decl);
    world.Load();
    EXPECT_EQ(world.Object("Portals/Portal 1/Number").GetComponent<engine::TextLabel3D>()->Text(), "5")
        << "the player counts levels from 1";
    EXPECT_EQ(world.Player().GetLevelByNumber(4), nullptr);

    world.RollPast(-2.0f);
    EXPECT_NE(world.Player().GetLevelByNumber(4), nullptr);
    EXPECT_EQ(world.Manager().p_currentLevel()->p_scorePortals(), 1);
    EXPECT_EQ(world.CounterText(DataType::Portal), "1");
    EXPECT_TRUE(world.Object("Portals/Portal 1/MarkFound").ActiveSelf());
    world.StepSeconds(1.5);

    world.Unload();
    world.Load();
    EXPECT_FALSE(world.ObjectActive("Portals/Portal 1"));
    EXPECT_TRUE(world.Object("Portals/Portal 1/MarkFound").ActiveSelf());
    EXPECT_FALSE(world.Object("Portals/Portal 1/MarkDefault").ActiveSelf());
}

// scoreToAdd is what the finished minigame hands over, scoreAfter the level's score afterwards;
// nothing else scores in this setup, so the two match in each row.
struct MinigameCase
{
    const char* name;
    int scoreToAdd;
    int scoreAfter;
};

class MinigameEnd : public ::testing::TestWithParam<MinigameCase>
{};

TEST_P(MinigameEnd, RecordsItselfAddsItsPointsAndHidesAfterADelay)
{
    const MinigameCase& c = GetParam();
    LevelSetup decl;
    decl.totalPoints = 20;
    decl.minigame = true;
    decl.minigameX = -3.0f;
    LevelWorld world(decl);
    world.Load();
    world.RollPast(-2.0f);
    EXPECT_EQ(world.Minigame().m_starts, 1);
    EXPECT_FALSE(world.Object("Minigames/Minigame/Collider").ActiveSelf());
    EXPECT_EQ(world.Object("AreaWall").GetTransform().LocalScale().y, 2.0f) << "the area is closed";
    EXPECT_FALSE(world.Manager().IDExists(1, LevelGoal::FinishedMinigames)) << "recorded only when finished";

    // Finishing is called directly in place of playing. The record, the score and the save
    // sequence are then checked without a step, so they must happen inside the call.
    world.Minigame().FinishMinigame(c.scoreToAdd);
    EXPECT_TRUE(world.Manager().IDExists(1, LevelGoal::FinishedMinigames));
    EXPECT_EQ(world.Manager().p_currentLevel()->p_score(), c.scoreAfter);
    EXPECT_TRUE(world.Manager().p_isSaveSequenceStarted());
    EXPECT_EQ(world.Object("CameraStopper").GetTransform().Position().y, 15.0f);
    // Still active in the frame of finishing and gone within 0.15 s: the hiding is delayed.
    EXPECT_TRUE(world.ObjectActive("Minigames/Minigame"));
    world.StepSeconds(0.15);
    EXPECT_FALSE(world.ObjectActive("Minigames/Minigame"));
}

// The second row makes sure that recording and saving do not depend on points being added.
const MinigameCase kMinigameCases[] = {
    {"WithPoints", 5, 5},
    {"WithNoPointsStillRecordsAndSaves", 0, 0},
};
INSTANTIATE_TEST_SUITE_P(LevelContents, MinigameEnd, ::testing::ValuesIn(kMinigameCases),
                         [](const ::testing::TestParamInfo<MinigameCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(LevelContents, AnUnfinishedMinigameIsOfferedAgainNextPlay)
{
    LevelSetup decl;
    decl.minigame = true;
    decl.minigameX = -3.0f;
    LevelWorld world(decl);
    world.Load();
    // The ball starts the minigame but nothing finishes it, so no id is recorded before the level
    // is unloaded.
    world.RollPast(-2.0f);
    world.Unload();
    world.Load();
    EXPECT_TRUE(world.ObjectActive("Minigames/Minigame"));
    world.RollPast(-2.0f);
    // 1 and not 2: the count of the first play does not carry over, so this start belongs to the
    // second play.
    EXPECT_EQ(world.Minigame().m_starts, 1);
}

} // namespace
} // namespace level_test
