// The game walked as a player walks it, headless: boot to home, home to the map and the gallery and
// back, the device's back key, and a transition started while the game is paused.
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "engine/ui/graphic.h"
#include "game/flow/game_manager.h"
#include "game/flow/loader.h"
#include "game/map/map_manager.h"
#include "game/menus/characters_manager.h"
#include "game/menus/ui_home.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using State = GameManager::State;
using testing_support::HeadlessGame;

// Records what the game publishes during a walk: the states it comes to, how often the loader is
// ready, and the colour of each mask. The helpers look objects up by path each time, because
// scenes are loaded and unloaded along the way.
class FlowWalkTest : public testing::Test
{
protected:
    FlowWalkTest()
    {
        // The events are static and belong to no instance, so the subscriptions are kept as
        // members that end with the fixture. Being declared after the lists and the counter, they
        // are destroyed before them.
        _coming =
            GameManager::m_onComingToThisState.Subscribe([this](State state) { comings.push_back(state); });
        _ready = Loader::m_onReadyToActivate.Subscribe([this] { ++readies; });
    }

    // Null until the main UI scene is loaded, which MaskShown allows for.
    engine::SceneObject* Mask() { return game.Find("MainUI", "TransitionCanvas/TransitionMask"); }
    engine::AudioSource* Music(const char* name)
    {
        // The lookup is dereferenced at once, so call this only when the main UI scene is loaded.
        return game.Find("MainUI", std::string("AudioManager/") + name)->GetComponent<engine::AudioSource>();
    }
    bool MaskShown()
    {
        engine::SceneObject* mask = Mask();
        return mask != nullptr && mask->ActiveSelf();
    }
    // Steps until the state is reached and the mask has gone, noting the colour of each cover.
    bool WalkUntil(State state)
    {
        // The predicate runs once per frame, which lets it double as the place where masks are
        // noted. Both conditions are needed: the state can be reached while the mask still covers
        // the screen.
        return game.StepUntil([&] {
            NoteMaskColour();
            return GameManager::GetCurrentState() == state && !MaskShown();
        });
    }
    void NoteMaskColour()
    {
        const bool shown = MaskShown();
        // Only the change from hidden to shown is recorded, so a mask that stays up for many
        // frames adds one colour and not one per frame.
        if (shown && !_maskWasShown)
        {
            maskColours.push_back(Mask()->GetComponent<engine::Image>()->m_color);
        }
        _maskWasShown = shown;
    }
    void Press(const char* scene, const char* path)
    {
        engine::SceneObject* button = game.Find(scene, path);
        // A failed ASSERT in a helper leaves only the helper, so the test goes on after it without
        // the click.
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->ActiveInHierarchy()) << path;
        game.Click(*button);
    }
    // Returns a count and not a flag, so a scene that was loaded twice shows up as 2.
    int LoadedScenesNamed(const char* name)
    {
        int count = 0;
        for (const auto& scene : game.Engine().Scenes())
        {
            count += scene->Name() == name ? 1 : 0;
        }
        return count;
    }

    HeadlessGame game;
    std::vector<State> comings;
    int readies = 0;
    std::vector<engine::Color> maskColours;

private:
    engine::Subscription _coming;
    engine::Subscription _ready;
    bool _maskWasShown = false;
};

TEST_F(FlowWalkTest, BootReachesHomeOnceAndHidesTheBootScreenOnlyWhenTheHomeDecorIsActive)
{
    ASSERT_NE(game.Start("Boot"), nullptr);
    engine::SceneObject* play = game.Find("Boot", "BootCanvas/BtnPlay");
    ASSERT_TRUE(game.StepUntil([&] { return play->ActiveInHierarchy(); }));
    // Lets the button finish coming in before it is pressed.
    game.Step(30);
    // An impatient player: a second press before the first has acted, a third while the cover closes.
    game.Click(*play);
    game.Step(2);
    game.Click(*play);
    game.Step(20);
    game.Click(*play);

    engine::SceneObject* bootCanvas = game.Find("Boot", "BootCanvas");
    engine::SceneObject* cover = game.Find("Boot", "CoverCanvas");
    // The scene may still be loading, so a missing home counts as not active. An existing one
    // counts only once its buttons take presses.
    const auto homeActive = [&] {
        engine::SceneObject* home = game.Find("MainUI", "MainUICanvas/Home");
        return home != nullptr && home->GetComponent<UIHome>()->IsButtonInteractive();
    };
    // Until home is active, each frame also checks that the boot canvas and the cover are still
    // up, so a single frame with nothing on screen is enough to fail.
    ASSERT_TRUE(game.StepUntil([&] {
        if (!homeActive())
        {
            EXPECT_TRUE(bootCanvas->ActiveSelf() && cover->ActiveSelf())
                << "hidden before the home decor was active";
        }
        return homeActive();
    }));
    EXPECT_FALSE(bootCanvas->ActiveSelf());
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_EQ(GameManager::GetCurrentState(), State::Home);
    EXPECT_TRUE(comings.empty()) << "the first arrival at home publishes nothing";
    // Three clicks were made, but the loader may become ready only once, and the main UI may be
    // loaded only once.
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(LoadedScenesNamed("MainUI"), 1);
    EXPECT_EQ(game.Engine().ActiveScene()->Name(), "MainUI");
    EXPECT_TRUE(Music("MusicMain")->IsPlaying());
    // The boot's listener went with its screen; the main UI's is in charge.
    EXPECT_EQ(game.Audio().ListenerInCharge(),
              game.Find("MainUI", "AudioManager")->GetComponent<engine::AudioListener>());
}

TEST_F(FlowWalkTest, HomeToTheMapAndTheGalleryAndBackSwapsScenesMusicAndListenersBehindTheMask)
{
    ASSERT_TRUE(game.BootToHome());
    // No volumes are set in this test, so the music is expected to fade up to 0 dB.
    const float homeMusicDb = 0.0f;

    Press("MainUI", "MainUICanvas/Home/BtnMap");
    ASSERT_TRUE(WalkUntil(State::Map));
    EXPECT_EQ(comings, std::vector{State::Map});
    EXPECT_EQ(LoadedScenesNamed("Map"), 1);
    EXPECT_EQ(game.Engine().ActiveScene()->Name(), "Map");
    EXPECT_EQ(game.Audio().ListenerInCharge(),
              game.Find("Map", "CameraRig/Main Camera")->GetComponent<engine::AudioListener>());
    // The fade-out does not have to be over when the mask goes, so the pause is waited for
    // separately before its position is read.
    ASSERT_TRUE(game.StepUntil([&] { return !Music("MusicMain")->IsPlaying(); }))
        << "home music fades out and pauses";
    const float pausedAt = Music("MusicMain")->Time();
    EXPECT_GT(pausedAt, 0.0f);
    EXPECT_TRUE(Music("MusicMap")->IsPlaying());
    game.Step(90);
    float musicDb = -1.0f;
    game.Audio().Mixer().GetFloat("Music", musicDb);
    EXPECT_NEAR(musicDb, homeMusicDb, 0.01f) << "the map music fades up to the saved volume";

    Press("Map", "MapCanvas/BtnHome");
    ASSERT_TRUE(WalkUntil(State::Home));
    EXPECT_EQ(comings, std::vector{State::Map}) << "arriving home publishes nothing";
    // One more frame, so that the scene that was left has been unloaded by the time it is counted.
    game.Step();
    EXPECT_EQ(LoadedScenesNamed("Map"), 0);
    EXPECT_TRUE(Music("MusicMain")->IsPlaying());
    // Greater is allowed as well as equal, because the music has been playing again while the mask
    // lifted. A restart would begin from 0.
    EXPECT_GE(Music("MusicMain")->Time(), pausedAt) << "resumed where it paused, not restarted";
    EXPECT_EQ(game.Audio().ListenerInCharge(),
              game.Find("MainUI", "AudioManager")->GetComponent<engine::AudioListener>());

    Press("MainUI", "MainUICanvas/Home/BtnCharacters");
    ASSERT_TRUE(WalkUntil(State::Characters));
    EXPECT_EQ(comings, (std::vector{State::Map, State::Characters}));
    EXPECT_TRUE(Music("MusicCharacters")->IsPlaying());
    // The back button can't be pressed as soon as the mask is gone: the gallery first has to
    // report that it is ready.
    ASSERT_TRUE(game.StepUntil([&] {
        const engine::SceneObject* gallery = game.Find("Characters", "CharactersManager");
        return gallery != nullptr && gallery->GetComponent<CharactersManager>()->p_isReadyToPlay();
    })) << "the gallery brings its buttons in";
    Press("Characters", "CharactersCanvas/BtnBack");
    ASSERT_TRUE(WalkUntil(State::Home));
    game.Step();
    EXPECT_EQ(LoadedScenesNamed("Characters"), 0);

    // Four walks, four masks: to the map, home, to the gallery, home. The boot adds none, because
    // colours are noted only inside WalkUntil.
    ASSERT_EQ(maskColours.size(), 4u);
    // Compares each colour with the one before it. A colour may come back later, but not twice in
    // a row.
    for (size_t i = 1; i < maskColours.size(); ++i)
    {
        EXPECT_NE(maskColours[i], maskColours[i - 1]) << "transition " << i;
    }
}

TEST_F(FlowWalkTest, TheMaskUncoversOnlyAfterTheDelayThatFollowsTheArrival)
{
    ASSERT_TRUE(game.BootToHome());
    Press("MainUI", "MainUICanvas/Home/BtnMap");
    // Arriving at home during the boot publishes nothing, so the first entry marks the arrival at
    // the map.
    ASSERT_TRUE(game.StepUntil([&] { return !comings.empty(); }));
    const double arrived = game.GameSeconds();
    ASSERT_TRUE(game.StepUntil([&] { return !MaskShown(); }));
    // Only a lower bound: the mask must stay for at least 0.35 seconds after the arrival, however
    // long its own fade then takes.
    EXPECT_GE(game.GameSeconds() - arrived, 0.35);
}

TEST_F(FlowWalkTest, AStateChangeStartedWhileTimeIsStoppedRestoresTimeAtFullCover)
{
    ASSERT_TRUE(game.BootToHome());
    Press("MainUI", "MainUICanvas/Home/BtnMap");
    ASSERT_TRUE(WalkUntil(State::Map));
    game.Step(60); // the map takes presses after its start delay
    // Stopped only after the map has become ready, since its start delay should not be part of
    // what is tested here.
    game.Engine().GetTime().SetTimeScale(0.0f);
    game.Step();
    Press("Map", "MapCanvas/BtnHome");
    ASSERT_TRUE(WalkUntil(State::Home));
    // Nothing in the test sets the scale back, so the value of 1 has to come from the transition
    // itself.
    EXPECT_EQ(game.Engine().GetTime().TimeScale(), 1.0f);
}

TEST_F(FlowWalkTest, EscapeGoesBackFromTheMapAndLeavesFromHome)
{
    ASSERT_TRUE(game.BootToHome());
    Press("MainUI", "MainUICanvas/Home/BtnMap");
    ASSERT_TRUE(WalkUntil(State::Map));
    // The key is pressed only once the map reports that it is ready to play, as the mask can be
    // gone before that.
    ASSERT_TRUE(game.StepUntil([] { return MapManager::p_isReadyToPlay(); })) << "the map's start delay";
    game.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(WalkUntil(State::Home));
    // Checked before the second press, to show that Escape on the map only goes back and that the
    // request to quit comes from the press made at home.
    EXPECT_FALSE(game.Platform().QuitRequested());
    game.PressKey(engine::KeyCode::Escape);
    game.Step();
    EXPECT_TRUE(game.Platform().QuitRequested());
}

// The boot screen has no state to go back to, so a single press is enough to ask the platform to
// quit.
TEST(BackKeyTest, EscapeOnTheBootScreenLeavesTheApplication)
{
    HeadlessGame game;
    game.Start("Boot");
    game.Step(5);
    game.PressKey(engine::KeyCode::Escape);
    game.Step();
    EXPECT_TRUE(game.Platform().QuitRequested());
}

} // namespace
} // namespace Gribo
