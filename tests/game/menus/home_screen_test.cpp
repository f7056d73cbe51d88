// The home screen headless: which presses it accepts during and after its first entry, and the
// background grid following the screen size.
#include "engine/platform/platform_service.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/ui_home.h"
#include "tests/game/menus/menu_walk.h"

#include <gtest/gtest.h>

namespace Gribo::menus_test {
namespace {

using testing_support::HeadlessGame;

// Steps the frames and fails if the screen ever shows meanwhile.
void ExpectNeverShown(MenuWalk& walk, const std::string& screen, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        walk.Game().Step();
        ASSERT_FALSE(walk.Shown(screen)) << screen << " opened " << i + 1 << " frames later";
    }
}

TEST(HomeScreenTest, PressesBeforeTheDecorsActiveEventAreIgnored)
{
    MenuWalk walk;
    ASSERT_NE(walk.Game().Start("Boot"), nullptr);
    engine::SceneObject* play = nullptr;
    ASSERT_TRUE(walk.Game().StepUntil([&] {
        play = walk.Game().Find("Boot", "BootCanvas/BtnPlay");
        return play != nullptr && play->ActiveInHierarchy();
    }));
    walk.Game().Step(30);
    walk.Game().Click(*play);
    // The settings button is the third to come in; the decor's Active event follows the last one.
    ASSERT_TRUE(
        walk.Game().StepUntil([&] { return walk.Shown("Home") && walk.UnderPointer("Home/BtnSettings"); }));
    ASSERT_FALSE(walk.Home().IsButtonInteractive());
    walk.Press("Home/BtnSettings");
    ExpectNeverShown(walk, "Settings", 20);

    ASSERT_TRUE(walk.Game().StepUntil([&] { return walk.Home().IsButtonInteractive(); }));
    walk.Press("Home/BtnSettings");
    EXPECT_TRUE(walk.StepUntilShown("Settings", 60));
}

TEST(HomeScreenTest, APressRightAfterAnAcceptedOneIsIgnored)
{
    MenuWalk walk;
    walk.BootToInteractiveHome();
    walk.Press("Home/BtnAbout");
    walk.Game().Step();
    EXPECT_FALSE(walk.Home().IsButtonInteractive());
    walk.Press("Home/BtnSettings");
    ASSERT_TRUE(walk.StepUntilShown("About", 60));
    ExpectNeverShown(walk, "Settings", 60);
}

TEST(HomeScreenTest, HomeShownAgainAfterTheAboutScreenIsInteractiveAtOnce)
{
    MenuWalk walk;
    walk.BootToInteractiveHome();
    walk.OpenAbout();
    EXPECT_FALSE(walk.Shown("Home"));
    walk.Press("About/Card/BtnBack");
    ASSERT_TRUE(walk.StepUntilShown("Home"));
    EXPECT_TRUE(walk.Home().IsButtonInteractive());
    // The about screen's backdrop still takes presses until its leaving animation ends.
    ASSERT_TRUE(walk.Game().StepUntil([&] { return !walk.Shown("About"); }));
    EXPECT_TRUE(walk.Home().IsButtonInteractive());
    walk.Press("Home/BtnSettings");
    EXPECT_TRUE(walk.StepUntilShown("Settings", 60));
}

TEST(HomeScreenTest, GridCoversTheScreenAgainTheFrameAfterItsSizeChanges)
{
    MenuWalk walk;
    walk.BootToInteractiveHome();
    const auto& grid = *walk.Ui("Home/Grid").GetComponent<engine::RectTransform>();
    // 540 x 960 is half the 1080 x 1920 reference on both axes.
    EXPECT_FLOAT_EQ(grid.m_sizeDelta.x, 1080.0f);
    EXPECT_FLOAT_EQ(grid.m_sizeDelta.y, 1920.0f);

    // Wider than the reference: the height ratio (0.5) is the smaller one.
    walk.Game().Platform().SetScreenSize(1200, 960);
    walk.Game().Step();
    EXPECT_FLOAT_EQ(grid.m_sizeDelta.x, 2400.0f);
    EXPECT_FLOAT_EQ(grid.m_sizeDelta.y, 1920.0f);
}

} // namespace
} // namespace Gribo::menus_test
