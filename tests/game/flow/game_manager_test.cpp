// The state machine around a level, with a stand-in level scene: entering and leaving it behind the
// mask, the paused level's sound group, screens opened over it, and a change without the mask.
#include "engine/audio/audio_service.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_manager.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using State = GameManager::State;
using testing_support::HeadlessGame;

constexpr const char* kLevelScene = "ProbeLevel";

class GameManagerTest : public testing::Test
{
protected:
    GameManagerTest()
    {
        game.Engine().GetSceneRegistry().Register(kLevelScene,
                                                  [](engine::Scene& scene) { scene.CreateObject("Floor"); });
        _coming =
            GameManager::m_onComingToThisState.Subscribe([this](State state) { comings.push_back(state); });
    }

    bool MaskShown()
    {
        engine::SceneObject* mask = game.Find("MainUI", "TransitionCanvas/TransitionMask");
        return mask != nullptr && mask->ActiveSelf();
    }
    bool Arrived(State state)
    {
        return game.StepUntil([&] { return GameManager::GetCurrentState() == state && !MaskShown(); });
    }
    float GameGroupDb()
    {
        float value = 1.0f;
        game.Audio().Mixer().GetFloat("Game", value);
        return value;
    }

    HeadlessGame game;
    std::vector<State> comings;

private:
    engine::Subscription _coming;
};

TEST_F(GameManagerTest, LeavingAPausedLevelForTheMapRestoresTimeAndSoundThenSwapsTheScenes)
{
    ASSERT_TRUE(game.BootToHome());
    GameManager::GoLevelWithLevelName(State::Level, kLevelScene);
    ASSERT_TRUE(Arrived(State::Level));
    EXPECT_EQ(comings, std::vector{State::Level});
    EXPECT_EQ(game.Engine().ActiveScene()->Name(), kLevelScene);

    // The pause panel: sound group silenced, time stopped; its map button changes state.
    AudioManager::PauseScreen(true);
    game.Engine().GetTime().SetTimeScale(0.0f);
    game.Step();
    ASSERT_EQ(GameGroupDb(), -80.0f);
    GameManager::StartTransition(State::Map);
    ASSERT_TRUE(Arrived(State::Map));
    game.Step();
    EXPECT_EQ(comings, (std::vector{State::Level, State::Map}));
    EXPECT_EQ(GameGroupDb(), 0.0f);
    EXPECT_EQ(game.Engine().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(game.Engine().FindScene(kLevelScene), nullptr);
    EXPECT_EQ(game.Engine().ActiveScene()->Name(), "Map");
}

TEST_F(GameManagerTest, ScreensOpenOverALevelWithoutChangingTheState)
{
    ASSERT_TRUE(game.BootToHome());
    GameManager::GoLevelWithLevelName(State::Level, kLevelScene);
    ASSERT_TRUE(Arrived(State::Level));
    GameManager::GoToSettings();
    game.Step();
    EXPECT_TRUE(game.Find("MainUI", "MainUICanvas/Settings")->ActiveSelf());
    EXPECT_EQ(GameManager::GetCurrentState(), State::Level);
}

TEST_F(GameManagerTest, ChangeStateLoadsTheNewSceneWithoutTheMask)
{
    ASSERT_TRUE(game.BootToHome());
    GameManager::ChangeState(State::Characters);
    EXPECT_EQ(GameManager::GetCurrentState(), State::Characters);
    ASSERT_TRUE(game.StepUntil([&] {
        EXPECT_FALSE(MaskShown());
        return !comings.empty();
    }));
    EXPECT_EQ(comings, std::vector{State::Characters});
    EXPECT_NE(game.Engine().FindScene("Characters"), nullptr);
}

} // namespace
} // namespace Gribo
