// The pause, victory and game-over panels over a stopped level: their clips bring the buttons in
// and make them pressable on real time, one press per showing, the pause panel's way back to play
// and to the settings screen, and the victory sparks.
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_manager.h"
#include "game/level/level_manager.h"
#include "game/level/panel_game_over.h"
#include "game/level/panel_pause.h"
#include "game/level/panel_victory_particle.h"
#include "game/menus/ui_settings.h"
#include "tests/game/level/level_world.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace level_test {
namespace {

using Gribo::LevelManager;

// Hands each test a level that has been entered and whose pause button is showing. The log capture
// is declared before the world, so it is in place during loading and is still there when the world
// shuts down.
class LevelPanels : public ::testing::Test
{
protected:
    LevelPanels() : world(LevelSetup{})
    {
        world.Load();
        world.AnnounceEntry();
        world.StepSeconds(1.0);
    }

    float TimeScale() { return world.game.Engine().GetTime().TimeScale(); }
    bool PanelUp() { return world.ObjectActive("PlayerCanvas/PausePanel"); }
    // Calls the handler directly, without a pointer click, so a test can also press when a player
    // could not.
    void Pause() { world.Manager().PauseButtonClick(world.Button("PlayerCanvas/Pause")); }
    /// Presses the pause panel's button and lets the press animation end.
    void Press(void (Gribo::PanelPause::*handler)(Gribo::ButtonControl&), const char* button)
    {
        (world.Pause().*handler)(world.Button(std::string("PlayerCanvas/PausePanel/") + button));
        // 0.25 s is 15 frames and outlasts the 0.2 s press animation that MakeButton sets, which
        // the action of a button waits for.
        world.StepSeconds(0.25);
    }

    testing_support::LogCapture log;
    LevelWorld world;
};

// Goes through a whole showing of the panel, stepping past one stage at a time: press animation,
// panel up but locked, unlocked by its clip, leaving, hidden. With time stopped, these stages can
// advance on real time only.
TEST_F(LevelPanels, PauseStopsTimeAndTheGameSoundsAndBackResumesBoth)
{
    ASSERT_TRUE(world.ObjectActive("PlayerCanvas/Pause"));
    Pause();
    // Both presses come in the same frame, before any step, so the second one has to be refused by
    // state that the first sets at once.
    Pause();
    EXPECT_EQ(world.Button("PlayerCanvas/Pause").RunningSequenceCount(), 1) << "the second press is ignored";
    world.game.Step();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(world.GameGroupDb(), -80.0f);
    EXPECT_FALSE(PanelUp()) << "the panel waits for the press animation";

    world.StepSeconds(0.25);
    ASSERT_TRUE(PanelUp()) << "the press animation is timed in real time";
    EXPECT_FALSE(world.Pause().p_isInteractable());
    // The panel is visible here but its clip has not unlocked it yet. If this press counted, the
    // panel would leave before its buttons were in.
    Press(&Gribo::PanelPause::BackButtonClick, "Back");
    EXPECT_TRUE(PanelUp()) << "no press before the clip makes the panel interactable";

    world.StepSeconds(0.3);
    EXPECT_TRUE(world.Pause().p_isInteractable());
    for (const char* button : {"Back", "Home", "Map", "Settings"})
    {
        EXPECT_TRUE(world.ObjectActive(std::string("PlayerCanvas/PausePanel/") + button)) << button;
    }
    Press(&Gribo::PanelPause::BackButtonClick, "Back");
    world.StepSeconds(0.4);
    EXPECT_FALSE(PanelUp()) << "the leaving clip hides the panel";
    // The time scale and the sound level are read one step after the panel has gone, just as they
    // were read one step after the press on the way in.
    world.game.Step();
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(world.GameGroupDb(), 0.0f);
    EXPECT_TRUE(world.Manager().p_isButtonsAvailable());

    // A second showing proves that the locks of the first, on the pause button and on the panel,
    // were released.
    Pause();
    world.StepSeconds(0.25);
    EXPECT_TRUE(PanelUp()) << "the panel opens again";
}

// Pressing Settings uses up the one press of this showing. The panel stays up but locked, and
// leaving the settings screen is what gives the press back.
TEST_F(LevelPanels, AfterTheSettingsButtonThePausePanelWaitsForTheSettingsScreenToLeave)
{
    Pause();
    // 0.8 s covers the 0.2 s press animation and the part of the opening clip that comes before
    // the panel unlocks.
    world.StepSeconds(0.8);
    ASSERT_TRUE(world.Pause().p_isInteractable());
    Press(&Gribo::PanelPause::SettingsButtonClick, "Settings");
    EXPECT_FALSE(world.Pause().p_isInteractable());
    Press(&Gribo::PanelPause::BackButtonClick, "Back");
    world.StepSeconds(0.5);
    EXPECT_TRUE(PanelUp()) << "one press per showing";

    // The fixture level has no settings screen, so the event is raised by hand. The panel must
    // unlock within the call, as no frame is stepped before the check.
    Gribo::UISettings::m_onLeavingThisScreen.Raise();
    EXPECT_TRUE(world.Pause().p_isInteractable());
    Press(&Gribo::PanelPause::BackButtonClick, "Back");
    world.StepSeconds(0.4);
    EXPECT_FALSE(PanelUp());
}

// The swap of canvas and post-processing is checked before any step, so it must happen inside the
// trigger call. The panel follows after 0.5 s: it is still hidden at 0.4 s and up at 0.6 s, though
// time is stopped.
TEST_F(LevelPanels, GameOverHidesThePlayerCanvasStopsTimeAndShowsItsPanelAfterADelayOfRealTime)
{
    LevelManager::TriggerEventScreenDestroyed();
    EXPECT_FALSE(world.ObjectActive("PlayerCanvas"));
    EXPECT_TRUE(world.ObjectActive("PostProcessGameOver"));
    EXPECT_FALSE(world.ObjectActive("PostProcessStandard"));
    world.StepSeconds(0.4);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(world.ObjectActive("GameOverCanvas"));
    world.StepSeconds(0.2);
    ASSERT_TRUE(world.ObjectActive("GameOverCanvas"));
    // Build creates this button active, so the panel itself has to hide it until its clip brings
    // it in.
    EXPECT_FALSE(world.ObjectActive("GameOverCanvas/GameOverPanel/Home")) << "its button waits for the clip";
    world.StepSeconds(0.5);
    EXPECT_TRUE(world.ObjectActive("GameOverCanvas/GameOverPanel/Home"));
    auto& panel = *world.Object("GameOverCanvas/GameOverPanel").GetComponent<Gribo::PanelGameOver>();
    EXPECT_TRUE(panel.p_isInteractable());
    panel.HomeButtonClick(world.Button("GameOverCanvas/GameOverPanel/Home"));
    EXPECT_FALSE(panel.p_isInteractable()) << "one press per showing";
}

// Runs the real flow instead of Load and AnnounceEntry: the game boots to the home screen and the
// game manager loads the scene that the LevelWorld constructor registered.
TEST(LevelPanelsFlow, LeavingFromThePausePanelStopsTheLevelMusicAndGoesHome)
{
    LevelWorld world(LevelSetup{});
    ASSERT_TRUE(world.game.BootToHome());
    Gribo::GameManager::GoLevelWithLevelName(Gribo::GameManager::State::Level, kLevelScene);
    // The scene appears some frames after the request, so the lookup may give null and is checked
    // before use.
    ASSERT_TRUE(world.game.StepUntil([&] {
        engine::SceneObject* pause = world.game.Find(kLevelScene, "PlayerCanvas/Pause");
        return pause != nullptr && pause->ActiveInHierarchy();
    }));
    // In this flow the level music plays on the main UI's manager, not on the one Build puts in
    // the level. The source is looked up again on each call, so no pointer is kept across scene
    // changes.
    const auto levelMusic = [&] {
        return world.game.Find("MainUI", "AudioManager/MusicOther")->GetComponent<engine::AudioSource>();
    };
    EXPECT_TRUE(levelMusic()->IsPlaying());
    // The button grows in, and the transition mask uncovers the level meanwhile.
    world.game.Step(60);
    world.game.Click(world.Object("PlayerCanvas/Pause"));
    ASSERT_TRUE(world.game.StepUntil([&] { return world.Pause().p_isInteractable(); }));
    world.game.Step(20);
    world.game.Click(world.Object("PlayerCanvas/PausePanel/Home"));
    // Waits for the state and for the level scene to be gone, so the last checks see what remains
    // after the unload.
    ASSERT_TRUE(world.game.StepUntil([&] {
        return Gribo::GameManager::GetCurrentState() == Gribo::GameManager::State::Home &&
               world.game.Engine().FindScene(kLevelScene) == nullptr;
    }));
    // The level was left while paused; a time scale still at zero would freeze the home screen.
    EXPECT_EQ(world.game.Engine().GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(levelMusic()->IsPlaying());
}

TEST(PanelVictoryParticle, FliesOutFadesAndStartsAgainFromTheCentreWhileTimeIsStopped)
{
    testing_support::HeadlessGame game;
    engine::Scene& scene = game.Engine().CreateScene("Sparks");
    game.Engine().GetTime().SetTimeScale(0.0f);
    engine::SceneObject& spark = scene.CreateObject("Spark");
    auto& rect = spark.AddComponent<engine::RectTransform>();
    auto& image = spark.AddComponent<engine::Image>();
    image.m_color = engine::Color(1.0f, 0.8f, 0.2f, 0.9f);
    Gribo::PanelVictoryParticle::Settings settings;
    settings.m_rectTr = &rect;
    settings.m_image = &image;
    // With a single entry the expected values are known: the first number is checked as the scale,
    // the second as the speed in units per second, and the third as the seconds of flight before
    // the fade.
    settings.m_settings = {{2.0f, 120.0f, 0.5f, 3.0f}};
    auto& particle = spark.AddComponent<Gribo::PanelVictoryParticle>(settings);
    EXPECT_EQ(spark.GetTransform().LocalScale(), engine::Vector3(2.0f, 2.0f, 1.0f));
    // The flight follows the spark's own up axis, so the direction is read from the object and not
    // assumed.
    const engine::Vector3 up = spark.GetTransform().Up();

    // 27 frames are 0.45 s, so at 120 units per second the spark should be 54 units out. The
    // tolerance of 2.5 is a little more than the 2 units covered in one frame.
    game.Step(27);
    const engine::Vector3 moved = rect.AnchoredPosition3D();
    EXPECT_NEAR(moved.x, up.x * 120.0f * 0.45f, 2.5f);
    EXPECT_NEAR(moved.y, up.y * 120.0f * 0.45f, 2.5f);
    EXPECT_EQ(particle.p_state(), Gribo::PanelVictoryParticle::State::Idle);
    // Now at 33 frames, 0.55 s, just past the 0.5 s of flight.
    game.Step(6);
    EXPECT_EQ(particle.p_state(), Gribo::PanelVictoryParticle::State::Fading);
    game.Step(3);
    EXPECT_LT(image.m_color.w, 0.9f);
    EXPECT_TRUE(
        game.StepUntil([&] { return particle.p_state() == Gribo::PanelVictoryParticle::State::Idle; }, 30));
    // The new flight may already be one frame old: 2 units along a diagonal give |x| + |y| of
    // about 2.83, still under 3.
    EXPECT_LT(std::fabs(rect.AnchoredPosition3D().x) + std::fabs(rect.AnchoredPosition3D().y), 3.0f)
        << "back at the centre";
    EXPECT_EQ(image.m_color, engine::Color(1.0f, 0.8f, 0.2f, 0.9f));
}

} // namespace
} // namespace level_test
