// Escape does what the device's back button does: it closes an open screen, and only at home does
// it leave the application. A gamepad's B does the same.
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "game/menus/ui_home.h"
#include "tests/game/menus/menu_walk.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace Gribo::menus_test {
namespace {

// Back presses are sent to the menus, and the platform's quit request tells whether one of them
// fell through to leaving the application. Three situations are covered: a screen that is fully
// open, a screen on its way in or out, and the change from the boot screen to home. The first runs
// for each pairing of a screen with a back input, the second for each screen with Escape alone.
// The screen's name serves both to find its object and, after "Home/Btn", the button that opens
// it.
struct ScreenCase
{
    const char* m_screen;
    void (MenuWalk::*m_open)();
};

void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.m_screen;
}

/// Escape, or the gamepad's B.
struct BackPress
{
    const char* m_name;
    bool m_pad;
};

void PrintTo(const BackPress& c, std::ostream* out)
{
    *out << c.m_name;
}

// Keeps the test body the same for both inputs: m_pad picks the gamepad's B, otherwise Escape is
// pressed.
void PressBack(MenuWalk& walk, const BackPress& press)
{
    if (press.m_pad)
    {
        walk.Game().PressPad(&engine::GamepadState::m_buttonB);
    }
    else
    {
        walk.Game().PressKey(engine::KeyCode::Escape);
    }
}

class BackKeyTest : public ::testing::TestWithParam<std::tuple<ScreenCase, BackPress>>
{};

// Presses back twice: the first press may only close the screen, and the second, with home in
// charge again, must ask to quit.
TEST_P(BackKeyTest, EscapeOrBClosesTheOpenScreenInsteadOfQuitting)
{
    const auto& [screen, press] = GetParam();
    MenuWalk walk;
    walk.BootToInteractiveHome();
    (walk.*screen.m_open)();
    PressBack(walk, press);
    // Waiting for the screen to vanish is not enough: until home takes presses again, a second
    // back would be swallowed and the quit below would not come.
    ASSERT_TRUE(walk.Game().StepUntil(
        [&] { return !walk.Shown(screen.m_screen) && walk.Home().IsButtonInteractive(); }));
    EXPECT_FALSE(walk.Game().Platform().QuitRequested());

    PressBack(walk, press);
    walk.Game().Step(2);
    EXPECT_TRUE(walk.Game().Platform().QuitRequested()) << "at home, back leaves the application";
}

const ScreenCase kScreens[] = {
    {"Settings", &MenuWalk::OpenSettings},
    {"About", &MenuWalk::OpenAbout},
    {"Restart", &MenuWalk::OpenRestart},
};

const BackPress kBackPresses[] = {{"Escape", false}, {"PadB", true}};

// Combine pairs three screens with two inputs, which makes six tests.
INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTest,
                         testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kBackPresses)));

class BackKeyInProgressTest : public ::testing::TestWithParam<ScreenCase>
{};

// Escape on every other frame of the opening and of the leaving: the back button is not there yet (or
// any more), and the press must not fall through to leaving the application.
TEST_P(BackKeyInProgressTest, EscapeWhileTheScreenOpensOrLeavesIsSwallowed)
{
    const std::string screen = GetParam().m_screen;
    MenuWalk walk;
    walk.BootToInteractiveHome();
    // Presses the button directly instead of calling m_open, so that the Escapes can begin while
    // the screen is still opening.
    walk.Press("Home/Btn" + screen);
    auto& platform = walk.Game().Platform();
    int frame = 0;
    // The condition runs once per frame and sends Escape on the even ones; the frame count carries
    // on from one wait to the next. A quit request also ends the wait, so a press that falls
    // through is reported by the check on quitting and not as a timeout.
    const auto escapeUntil = [&](const std::function<bool()>& done) {
        return walk.Game().StepUntil([&] {
            if (++frame % 2 == 0)
            {
                walk.Game().PressKey(engine::KeyCode::Escape);
            }
            return done() || platform.QuitRequested();
        });
    };
    ASSERT_TRUE(escapeUntil([&] { return walk.Shown(screen); }));
    // Nothing else closes the screen here, so one of the repeated Escapes has to do it once the
    // screen accepts back.
    ASSERT_TRUE(escapeUntil([&] { return !walk.Shown(screen); }));
    EXPECT_FALSE(platform.QuitRequested()) << "Escape while " << screen << " came and went";
    // Two more frames without a new Escape, in case the last one takes effect late.
    walk.Game().Step(2);
    EXPECT_FALSE(platform.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyInProgressTest, testing::ValuesIn(kScreens));

TEST(BackKeyTransitionTest, EscapeFromThePlayPressUntilHomeTakesPressesIsSwallowed)
{
    testing_support::HeadlessGame game;
    game.Start("Boot");
    ASSERT_TRUE(game.StepUntil([&] {
        const engine::SceneObject* play = game.Find("Boot", "BootCanvas/BtnPlay");
        return play != nullptr && play->ActiveInHierarchy();
    }));
    game.Step(30);
    game.Click(*game.Find("Boot", "BootCanvas/BtnPlay"));
    game.Step();
    ASSERT_TRUE(game.StepUntil([&] {
        game.PressKey(engine::KeyCode::Escape);
        engine::SceneObject* home = game.Find("MainUI", "MainUICanvas/Home");
        auto* uiHome = home != nullptr ? home->GetComponent<UIHome>() : nullptr;
        // Until "MainUI" is loaded there is no home object, which counts as not ready. A quit
        // request stops the wait early and fails the check below.
        return game.Platform().QuitRequested() || (uiHome != nullptr && uiHome->IsButtonInteractive());
    }));
    EXPECT_FALSE(game.Platform().QuitRequested()) << "Escape during the leaving of the boot screen";
}

} // namespace
} // namespace Gribo::menus_test
