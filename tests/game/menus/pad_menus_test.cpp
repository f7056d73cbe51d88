// The menus with a gamepad alone: the boot screen's play, home to settings and back, a slider
// stepped and saved, and presses that land while a screen does not take them yet.
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_service.h"
#include "game/flow/game_assets.h"
#include "game/flow/game_manager.h"
#include "game/menus/ui_home.h"
#include "game/menus/ui_settings.h"
#include "game/progress/player_data.h"
#include "tests/game/menus/menu_walk.h"

#include <gtest/gtest.h>

namespace Gribo::menus_test {
namespace {

using engine::GamepadState;

bool Under(const engine::SceneObject& object, const engine::SceneObject& root)
{
    for (const engine::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent())
    {
        if (&at->GetObject() == &root)
        {
            return true;
        }
    }
    return false;
}

class PadMenusTest : public testing::Test
{
protected:
    engine::SceneObject* Focused()
    {
        engine::Selectable* focused = walk.Game().Ui().Navigation().Focused();
        return focused != nullptr ? &focused->GetObject() : nullptr;
    }
    void Pad(bool GamepadState::*button)
    {
        walk.Game().PressPad(button);
        walk.Game().Step();
    }

    MenuWalk walk;
};

TEST_F(PadMenusTest, HomeToSettingsAndBackWithThePadAlone)
{
    walk.BootToInteractiveHome();
    Pad(&GamepadState::m_dpadDown);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(Focused()->Name(), "BtnMap") << "the focus starts on the top button";
    Pad(&GamepadState::m_dpadDown);
    ASSERT_EQ(Focused()->Name(), "BtnSettings");

    Pad(&GamepadState::m_buttonA);
    ASSERT_TRUE(
        walk.Game().StepUntil([&] { return walk.Shown("Settings") && walk.Settings().IsInteractive(); }));
    ASSERT_NE(Focused(), nullptr);
    EXPECT_TRUE(Under(*Focused(), walk.Ui("Settings"))) << "the screen in front has the focus";
    auto* slider = Focused()->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr) << "the settings open on their first slider";
    const float before = slider->Value();
    Pad(&GamepadState::m_dpadLeft);
    EXPECT_LT(slider->Value(), before);
    EXPECT_LT(PlayerDataAsset(walk.Game().Engine()).p_masterVolume(), before) << "a step is saved";

    Pad(&GamepadState::m_buttonB);
    ASSERT_TRUE(
        walk.Game().StepUntil([&] { return !walk.Shown("Settings") && walk.Home().IsButtonInteractive(); }));
    walk.Game().Step(); // the focus finds its new screen at the next frame start
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(Focused()->Name(), "BtnSettings") << "back home, the focus is where it was";
    EXPECT_FALSE(walk.Game().Platform().QuitRequested());
    Pad(&GamepadState::m_buttonStart);
    EXPECT_FALSE(walk.Game().Platform().QuitRequested()) << "Start never leaves the game";
}

// A pressed every other frame from the boot screen's play until home takes presses: each press
// lands on a focused button of a screen that is not interactive yet, and its own flag refuses it.
TEST_F(PadMenusTest, PressesBeforeHomeTakesThemOpenNothing)
{
    testing_support::HeadlessGame& game = walk.Game();
    game.Start("Boot");
    const auto play = [&] { return game.Find("Boot", "BootCanvas/BtnPlay"); };
    ASSERT_TRUE(game.StepUntil([&] { return play() != nullptr && play()->ActiveInHierarchy(); }));
    game.Step(30);
    Pad(&GamepadState::m_dpadDown);
    ASSERT_EQ(Focused(), play());
    Pad(&GamepadState::m_buttonA);
    int frame = 0;
    ASSERT_TRUE(game.StepUntil([&] {
        engine::SceneObject* home = game.Find("MainUI", "MainUICanvas/Home");
        auto* uiHome = home != nullptr ? home->GetComponent<UIHome>() : nullptr;
        if (uiHome != nullptr && uiHome->IsButtonInteractive())
        {
            game.Input().SetScriptedPad(GamepadState{});
            return true;
        }
        GamepadState pad;
        pad.m_buttonA = ++frame % 2 == 0;
        game.Input().SetScriptedPad(pad);
        return false;
    }));
    EXPECT_GT(frame, 20) << "presses landed while home came in";
    game.Step(60);
    for (const char* screen : {"Settings", "About", "Restart"})
    {
        EXPECT_FALSE(walk.Shown(screen)) << screen;
    }
    EXPECT_EQ(GameManager::GetCurrentState(), GameManager::State::Home);
}

} // namespace
} // namespace Gribo::menus_test
