// Losing the window's focus pauses a level in play through its pause panel, as the pause button
// does, and does nothing during the level's start, over its open pause panel, when the player
// turned it off, or in a scripted or replayed run.
#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"
#include "game/settings/settings_service.h"
#include "tests/game/level/level_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace level_test {
namespace {

struct FocusCase
{
    const char* name;
    /// Seconds of play after the entry announcement (negative: no announcement, still starting).
    double playedSeconds;
    std::function<void(LevelWorld&, Gribo::SettingsService&)> before;
    /// The focus loss presses the pause button.
    bool presses;
    /// The pause panel shows afterwards.
    bool panelAfter;
};

class FocusLoss : public ::testing::TestWithParam<FocusCase>
{};

void LoseFocus(LevelWorld& world)
{
    engine::PlatformEvent lost;
    lost.type = engine::PlatformEvent::Type::FocusLost;
    world.game.Platform().QueueEvent(lost);
    world.game.Step();
}

TEST_P(FocusLoss, PausesOnlyALevelInPlay)
{
    LevelSetup setup;
    setup.totalPoints = 3;
    LevelWorld world(setup);
    auto& settings = world.game.Engine().AddService(
        std::make_unique<Gribo::SettingsService>(world.game.Engine(), world.game.DataFolder().Path()),
        Gribo::SettingsService::kPriority);
    settings.Load();
    world.Load();
    if (GetParam().playedSeconds >= 0.0)
    {
        world.AnnounceEntry();
        world.StepSeconds(GetParam().playedSeconds);
    }
    GetParam().before(world, settings);
    const float timeScale = world.game.Engine().GetTime().TimeScale();
    const Gribo::ButtonControl& pause = world.Button("PlayerCanvas/Pause");
    const int pressesBefore = pause.RunningSequenceCount();

    LoseFocus(world);
    EXPECT_EQ(pause.RunningSequenceCount(), pressesBefore + (GetParam().presses ? 1 : 0));
    world.StepSeconds(0.3);
    EXPECT_EQ(world.ObjectActive("PlayerCanvas/PausePanel"), GetParam().panelAfter);
    if (GetParam().presses)
    {
        EXPECT_EQ(world.game.Engine().GetTime().TimeScale(), 0.0f);
        EXPECT_FALSE(world.Manager().p_isButtonsAvailable()) << "paused exactly as the button does";
    }
    else
    {
        EXPECT_EQ(world.game.Engine().GetTime().TimeScale(), timeScale);
    }
}

const FocusCase kFocusCases[] = {
    {"InPlay", 1.0, [](LevelWorld&, Gribo::SettingsService&) {}, true, true},
    {"DuringTheStart", -1.0, [](LevelWorld&, Gribo::SettingsService&) {}, false, false},
    {"OverTheOpenPausePanel", 1.0,
     [](LevelWorld& world, Gribo::SettingsService&) {
         world.Manager().PauseButtonClick(world.Button("PlayerCanvas/Pause"));
         world.StepSeconds(0.3);
     },
     false, true},
    {"TurnedOff", 1.0,
     [](LevelWorld&, Gribo::SettingsService& settings) {
         settings.Change([](Gribo::GameSettings& kept) { kept.m_pauseOnFocusLoss = false; });
     },
     false, false},
    {"ScriptedRun", 1.0,
     [](LevelWorld& world, Gribo::SettingsService&) { world.game.Input().SetPreferencesLocked(true); }, false,
     false},
};
INSTANTIATE_TEST_SUITE_P(Level, FocusLoss, ::testing::ValuesIn(kFocusCases),
                         [](const ::testing::TestParamInfo<FocusCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
} // namespace level_test
