// The settings screen headless: opened over a paused stand-in level, page wrap, the sliders and the
// mixer, and what is saved when.
#include "engine/audio/audio_service.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_label.h"
#include "game/flow/game_manager.h"
#include "game/menus/slider_set_volume.h"
#include "game/menus/ui_settings.h"
#include "game/progress/player_data.h"
#include "tests/game/menus/menu_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace Gribo::menus_test {
namespace {

using State = GameManager::State;

// Opens the settings from home or over a level and follows what the arrows, sliders and back
// button do to the title, the mixer and the saved progress. Sliders hold linear amplitudes while
// the mixer and the save hold decibels, so expectations convert with 20 * log10(value). A moved
// slider reaches the mixer at once but the save only on a later step. The parameterised cases go
// the other way: a saved decibel value is set before the screen opens, and the slider must stand
// at its linear equivalent.
constexpr const char* kStandInLevel = "MenusStandInLevel";

float MixerDb(MenuWalk& walk, const char* parameter)
{
    // Far from the levels the tests expect, so a parameter that was never filled in fails the
    // comparison.
    float value = 999.0f;
    walk.Game().Audio().Mixer().GetFloat(parameter, value);
    return value;
}

engine::Slider& SliderAt(MenuWalk& walk, const std::string& path)
{
    return *walk.Ui(path).GetComponent<engine::Slider>();
}

std::string Title(MenuWalk& walk)
{
    return walk.Ui("Settings/Card/SubTitle").GetComponent<engine::TextLabel>()->Text();
}

TEST(SettingsScreenTest, OverAPausedLevelItRunsInRealTimeAndClosingResumesTheLevelNotHome)
{
    MenuWalk walk;
    // The level holds a single object, and the first wait below takes its presence as the sign
    // that the scene has loaded.
    walk.Game().Engine().GetSceneRegistry().Register(
        kStandInLevel, [](engine::Scene& scene) { scene.CreateObject("LevelManager"); });
    walk.BootToInteractiveHome();
    GameManager::GoLevelWithLevelName(State::Level, kStandInLevel);
    ASSERT_TRUE(walk.Game().StepUntil([&] {
        return GameManager::GetCurrentState() == State::Level &&
               walk.Game().Find(kStandInLevel, "LevelManager");
    }));
    // The state changes before the transition is over. Waiting for home to be hidden and the mask
    // to be inactive keeps the transition out of the checks that follow.
    ASSERT_TRUE(walk.Game().StepUntil([&] {
        const engine::SceneObject* mask = walk.Game().Find("MainUI", "TransitionCanvas/TransitionMask");
        return !walk.Shown("Home") && !mask->ActiveSelf();
    }));

    // The pause panel stops the time, then opens the settings.
    walk.Game().Engine().GetTime().SetTimeScale(0.0f);
    walk.Game().Step();
    int leavings = 0;
    const engine::Subscription leaving = UISettings::m_onLeavingThisScreen.Subscribe([&] { ++leavings; });
    GameManager::GoToSettings();
    // The time scale is 0 here, so an entrance that ran on game time would never finish and the
    // wait would run out after 120 frames.
    ASSERT_TRUE(walk.Game().StepUntil([&] { return walk.Settings().IsInteractive(); }, 120));
    for (const char* button : {"Settings/Card/BtnBack", "Settings/Card/BtnPrev", "Settings/Card/BtnNext"})
    {
        EXPECT_TRUE(walk.Shown(button)) << button;
    }
    // Opening the settings must not replace the level as the current state.
    EXPECT_EQ(GameManager::GetCurrentState(), State::Level);
    EXPECT_EQ(walk.Ui("Settings/Card/BtnBack/Icon").GetComponent<engine::Image>()->GetSprite(),
              engine::IconSprite(engine::Icon::Play))
        << "over a level the back button leads back to the level";

    const double pausedAt = walk.Game().GameSeconds();
    walk.Game().Step(30);
    // Fatal, because if the game time were moving, closing the screen below would no longer show
    // that it works while paused.
    ASSERT_EQ(walk.Game().GameSeconds(), pausedAt) << "the time scale must still be 0";
    walk.Press("Settings/Card/BtnBack");
    ASSERT_TRUE(walk.Game().StepUntil(
        [&] {
            // Sits inside the wait's condition, so home is looked for at each poll and not just
            // once the settings are gone.
            EXPECT_FALSE(walk.Shown("Home")) << "home shown over the level";
            return !walk.Shown("Settings");
        },
        120));
    EXPECT_EQ(leavings, 1);
}

TEST(SettingsScreenTest, ArrowsWrapAroundThePagesAndTheTitleFollows)
{
    MenuWalk walk;
    walk.BootToInteractiveHome();
    walk.OpenSettings();
    ASSERT_EQ(Title(walk), "Sound");
    EXPECT_TRUE(walk.Shown("Settings/Card/PageSound"));
    EXPECT_EQ(walk.Ui("Settings/Card/BtnBack/Icon").GetComponent<engine::Image>()->GetSprite(),
              engine::IconSprite(engine::Icon::Home));

    // The first page has index neighbours on one side only, so this press tests the wrap to the
    // last page; the next press tests the wrap back.
    walk.Press("Settings/Card/BtnPrev");
    walk.Game().Step();
    EXPECT_EQ(Title(walk), "Display") << "back from the first page shows the last";
    EXPECT_TRUE(walk.Shown("Settings/Card/PageDisplay"));
    EXPECT_FALSE(walk.Shown("Settings/Card/PageSound"));

    walk.Press("Settings/Card/BtnNext");
    walk.Game().Step();
    EXPECT_EQ(Title(walk), "Sound") << "on from the last page shows the first";
    EXPECT_TRUE(walk.Shown("Settings/Card/PageSound"));
    EXPECT_FALSE(walk.Shown("Settings/Card/PageDisplay"));
}

TEST(SettingsScreenTest, TheEffectsSliderMovesEffectsAndUiAtOnceAndSavesOnlyWhenLetGo)
{
    MenuWalk walk;
    walk.BootToInteractiveHome();
    walk.OpenSettings();
    const std::string saveFile = walk.Game().DataFolder().File("PlayerData.dat");
    // Taken after the screen has opened, so a write made during boot or opening does not disturb
    // the later comparison.
    const auto savedAt = std::filesystem::last_write_time(saveFile);
    const float savedEffects = walk.Progress().p_effectsVolume();

    engine::Slider& effects = SliderAt(walk, "Settings/Card/PageSound/EffectsSlider");
    effects.SetValue(0.5f);
    // Half the amplitude: 20 * log10(0.5) is about -6.02 dB.
    const float halfDb = 20.0f * std::log10(0.5f);
    EXPECT_NEAR(MixerDb(walk, "Effects"), halfDb, 1e-4f);
    EXPECT_NEAR(MixerDb(walk, "UI"), halfDb, 1e-4f);
    EXPECT_FLOAT_EQ(MixerDb(walk, "Master"), 0.0f) << "only the effects and the UI groups follow";
    // No frame has passed since SetValue, so neither the value in memory nor the file's write time
    // may have changed yet.
    EXPECT_EQ(walk.Progress().p_effectsVolume(), savedEffects);
    EXPECT_EQ(std::filesystem::last_write_time(saveFile), savedAt);

    walk.Game().Step();
    EXPECT_NEAR(walk.Progress().p_effectsVolume(), halfDb, 1e-4f);
    // A second PlayerData reads the same folder, so this value has to come from the disk and not
    // from the walk's own instance.
    PlayerData reread;
    reread.InitSaveFile(walk.Game().DataFolder().Path());
    EXPECT_NEAR(reread.p_effectsVolume(), halfDb, 1e-4f);
}

TEST(SettingsScreenTest, APressOnTheTrackSetsTheVolumeThereAndSavesIt)
{
    MenuWalk walk;
    walk.BootToInteractiveHome();
    walk.OpenSettings();
    walk.Game().Click(walk.Ui("Settings/Card/PageSound/MasterSlider"));
    walk.Game().Step(2);
    const float value = SliderAt(walk, "Settings/Card/PageSound/MasterSlider").Value();
    EXPECT_NEAR(value, 0.5f, 0.01f) << "the press was at the middle of the track";
    // Converted from the value read back and not from 0.5: the press may land up to 0.01 off the
    // middle, while the mixer and the save must match the slider closely.
    EXPECT_NEAR(MixerDb(walk, "Master"), 20.0f * std::log10(value), 1e-4f);
    EXPECT_NEAR(walk.Progress().p_masterVolume(), 20.0f * std::log10(value), 1e-4f);
}

// A saved level and the slider position it must open at. The slider's path starts below the card
// and includes its page, which lets the test tell whether that page is on view.
struct OpeningVolume
{
    const char* m_reason;
    const char* m_slider;
    float m_savedDb;
    float m_expectedValue;
};

void PrintTo(const OpeningVolume& c, std::ostream* out)
{
    *out << c.m_reason;
}

class SettingsSliderOpeningTest : public ::testing::TestWithParam<OpeningVolume>
{};

TEST_P(SettingsSliderOpeningTest, OpensAtTheSavedVolumeMadeLinear)
{
    const OpeningVolume& c = GetParam();
    MenuWalk walk;
    walk.BootToInteractiveHome();
    // All three volumes get the same level, so a case can look at any of the sliders. This has to
    // come before the opening, which is when the sliders take their positions.
    walk.Progress().p_masterVolume(c.m_savedDb);
    walk.Progress().p_effectsVolume(c.m_savedDb);
    walk.Progress().p_musicVolume(c.m_savedDb);
    walk.OpenSettings();
    // One flip is enough for the pages in the table: sound is the opening page and music comes
    // next. A slider on a later page would need more presses.
    if (!walk.Shown(std::string("Settings/Card/") + c.m_slider))
    {
        walk.Press("Settings/Card/BtnNext");
        walk.Game().Step();
    }
    EXPECT_NEAR(SliderAt(walk, std::string("Settings/Card/") + c.m_slider).Value(), c.m_expectedValue, 1e-6f);
}

// The inverse conversion is 10^(dB / 20): -80 gives 10^-4 = 0.0001, 0 gives 1, and 20 * log10(0.5)
// comes back to 0.5.
const OpeningVolume kOpeningVolumes[] = {
    {"the silence floor opens at the slider's minimum", "PageSound/MasterSlider", -80.0f, 0.0001f},
    {"full volume opens at the end", "PageSound/EffectsSlider", 0.0f, 1.0f},
    {"half the amplitude is about -6 dB", "PageMusic/MusicSlider", 20.0f * std::log10(0.5f), 0.5f},
};

INSTANTIATE_TEST_SUITE_P(Volumes, SettingsSliderOpeningTest, ::testing::ValuesIn(kOpeningVolumes));

} // namespace
} // namespace Gribo::menus_test
