// Escape does what the device's back button does: it closes an open screen, and only at home does
// it leave the application.
#include "engine/platform/platform_service.h"
#include "game/menus/ui_home.h"
#include "tests/game/menus/menu_walk.h"

#include <gtest/gtest.h>

namespace Gribo::menus_test {
namespace {

struct ScreenCase
{
    const char* m_screen;
    void (MenuWalk::*m_open)();
};

void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.m_screen;
}

class BackKeyTest : public ::testing::TestWithParam<ScreenCase>
{};

TEST_P(BackKeyTest, EscapeClosesTheOpenScreenInsteadOfQuitting)
{
    MenuWalk walk;
    walk.BootToInteractiveHome();
    (walk.*GetParam().m_open)();
    walk.Game().PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(walk.Game().StepUntil(
        [&] { return !walk.Shown(GetParam().m_screen) && walk.Home().IsButtonInteractive(); }));
    EXPECT_FALSE(walk.Game().Platform().QuitRequested());

    walk.Game().PressKey(engine::KeyCode::Escape);
    walk.Game().Step(2);
    EXPECT_TRUE(walk.Game().Platform().QuitRequested()) << "at home, back leaves the application";
}

const ScreenCase kScreens[] = {
    {"Settings", &MenuWalk::OpenSettings},
    {"About", &MenuWalk::OpenAbout},
    {"Restart", &MenuWalk::OpenRestart},
};

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTest, testing::ValuesIn(kScreens));

} // namespace
} // namespace Gribo::menus_test
