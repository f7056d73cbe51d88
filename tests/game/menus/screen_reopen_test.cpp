// A screen opened a second time brings all its buttons back, whether it was closed with its back
// button or with Escape.
#include "engine/core/scene_object.h"
#include "game/menus/ui_home.h"
#include "tests/game/menus/menu_walk.h"

#include <gtest/gtest.h>

#include <vector>

namespace Gribo::menus_test {
namespace {

// Opens a screen, closes it, waits for the home screen's button to be interactive again, reopens
// the screen and then checks its buttons. The way in is a pointer to a MenuWalk method, so one
// test body serves all the cases in the table; a flag picks Escape or the walk's own closing as
// the way out.
struct ReopenCase
{
    const char* m_reason;
    const char* m_screen;
    void (MenuWalk::*m_open)();
    std::vector<const char*> m_buttons;
    bool m_closeWithEscape;
};

void PrintTo(const ReopenCase& c, std::ostream* out)
{
    *out << c.m_reason;
}

class ScreenReopenTest : public ::testing::TestWithParam<ReopenCase>
{};

TEST_P(ScreenReopenTest, EveryButtonIsBackAndPressable)
{
    const ReopenCase& c = GetParam();
    MenuWalk walk;
    walk.BootToInteractiveHome();
    (walk.*c.m_open)();
    walk.Game().Step(30); // every button grown in
    if (c.m_closeWithEscape)
    {
        walk.Game().PressKey(engine::KeyCode::Escape);
        ASSERT_TRUE(walk.Game().StepUntil([&] { return !walk.Shown(c.m_screen); }));
    }
    else
    {
        walk.CloseScreen(c.m_screen);
    }
    // The closed screen being hidden is not enough: the second opening starts from home, so home
    // has to take presses again first.
    ASSERT_TRUE(walk.Game().StepUntil([&] { return walk.Home().IsButtonInteractive(); }));
    (walk.*c.m_open)();
    walk.Game().Step(60);
    for (const char* button : c.m_buttons)
    {
        const std::string path = std::string(c.m_screen) + "/Card/" + button;
        EXPECT_TRUE(walk.Shown(path)) << path;
        // The stricter of the two checks: a button left at a tiny scale would still count as
        // shown, but the pointer would miss it.
        EXPECT_TRUE(walk.UnderPointer(path)) << path << " is shown but shrunk away";
    }
}

const ReopenCase kReopenCases[] = {
    {"settings after back", "Settings", &MenuWalk::OpenSettings, {"BtnBack", "BtnPrev", "BtnNext"}, false},
    {"settings after Escape", "Settings", &MenuWalk::OpenSettings, {"BtnBack", "BtnPrev", "BtnNext"}, true},
    {"about after back", "About", &MenuWalk::OpenAbout, {"BtnBack", "BtnPrev", "BtnNext"}, false},
    {"about after Escape", "About", &MenuWalk::OpenAbout, {"BtnBack", "BtnPrev", "BtnNext"}, true},
    {"restart after back", "Restart", &MenuWalk::OpenRestart, {"BtnBack", "BtnRestart"}, false},
};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenReopenTest, ::testing::ValuesIn(kReopenCases));

} // namespace
} // namespace Gribo::menus_test
