// The state machine around a level, with a stand-in level scene: entering and leaving it behind the
// mask, the paused level's sound group, screens opened over it, and a change without the mask.
#include "engine/audio/audio_service.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_manager.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using State = GameManager::State;
using testing_support::HeadlessGame;

constexpr const char* kLevelScene = "ProbeLevel";

class GameManagerTest : public testing::Test
{
protected:
    // Registration and subscription come before a test boots the game, so the probe level can be
    // found by name and later arrivals are kept in comings in the order they were announced.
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
    // The state alone does not count as arrival: frames are stepped until the mask has gone too.
    // False means that the steps ran out first.
    bool Arrived(State state)
    {
        return game.StepUntil([&] { return GameManager::GetCurrentState() == state && !MaskShown(); });
    }
    float GameGroupDb()
    {
        // Starts at a value that matches neither expected level (-80 and 0), so a lookup that
        // wrote nothing would fail the comparison.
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
    // comings has been recording since construction, so this also shows that the boot to Home
    // announced no arrival.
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
    // No frame is stepped first, so the state has to change inside the call itself; the arrival is
    // waited for separately below.
    EXPECT_EQ(GameManager::GetCurrentState(), State::Characters);
    ASSERT_TRUE(game.StepUntil([&] {
        // Checked at each evaluation of the condition, so a mask seen for a single frame on the
        // way would fail the test, not just one present at the end.
        EXPECT_FALSE(MaskShown());
        return !comings.empty();
    }));
    EXPECT_EQ(comings, std::vector{State::Characters});
    EXPECT_NE(game.Engine().FindScene("Characters"), nullptr);
}

} // namespace
} // namespace Gribo

namespace Gribo {
namespace {

// One way into a level that must fail. from is both the state the attempt starts in and the one
// expected afterwards; reason is the text looked for in the refusal event and in the log.
struct RefusedLevel
{
    const char* name;
    State from;
    const char* scene;
    /// What the level check says against the scene ("" = nothing).
    const char* report;
    const char* reason;
};

// The first two rows name a scene that is not registered and let the check report nothing. The
// last names the registered probe level, so only the reported text can stop it, and that text is
// expected back as the reason.
constexpr RefusedLevel kRefusedLevels[] = {
    {"UnknownFromHome", State::Home, "NoSuchLevel", "", "no level scene of this name"},
    {"UnknownFromMap", State::Map, "NoSuchLevel", "", "no level scene of this name"},
    {"BrokenFileFromMap", State::Map, kLevelScene, "level03.tmx: layer Floor: unknown tile 77",
     "level03.tmx: layer Floor: unknown tile 77"},
};

class RefusedLevelTest : public GameManagerTest, public testing::WithParamInterface<RefusedLevel>
{
protected:
    // The refusal check is static and would outlive the fixture, so it is cleared for the tests
    // that run afterwards in the same process.
    ~RefusedLevelTest() override { GameManager::SetLevelRefusal(nullptr); }
};

// A level that cannot be entered must not leave the player behind the covering mask.
TEST_P(RefusedLevelTest, UncoversAndStaysInTheStateThatWasLeft)
{
    const RefusedLevel& c = GetParam();
    const std::string report = c.report;
    GameManager::SetLevelRefusal([report](const std::string&) { return report; });
    std::vector<std::string> refusals;
    const engine::Subscription refused = GameManager::m_onLevelRefused.Subscribe(
        [&](const std::string& scene, const std::string& why) { refusals.push_back(scene + ": " + why); });
    ASSERT_TRUE(game.BootToHome());
    if (c.from == State::Map)
    {
        GameManager::StartTransition(State::Map);
        ASSERT_TRUE(Arrived(State::Map));
    }
    // Coming from the map has already recorded State::Map; clearing leaves only what the refused
    // attempt would add, which must be nothing.
    comings.clear();
    testing_support::LogCapture logs;
    GameManager::GoLevelWithLevelName(State::Level, c.scene);
    // The refusal is awaited before Arrived, because the starting state with no mask up yet could
    // satisfy Arrived at once.
    ASSERT_TRUE(game.StepUntil([&] { return !refusals.empty(); }));
    ASSERT_TRUE(Arrived(c.from));
    // Sixty further frames give a late mask, scene load or announcement time to show up in the
    // checks below.
    game.Step(60);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(GameManager::GetCurrentState(), c.from);
    EXPECT_EQ(refusals, std::vector<std::string>{std::string(c.scene) + ": " + c.reason});
    EXPECT_LOG(logs, "flow", c.reason);
    EXPECT_LOG(logs, "flow", c.scene);
    EXPECT_TRUE(comings.empty());
    EXPECT_EQ(game.Engine().FindScene(kLevelScene), nullptr);
    EXPECT_EQ(game.Engine().FindScene("Map") != nullptr, c.from == State::Map);
}

INSTANTIATE_TEST_SUITE_P(Levels, RefusedLevelTest, testing::ValuesIn(kRefusedLevels),
                         [](const testing::TestParamInfo<RefusedLevel>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
} // namespace Gribo
