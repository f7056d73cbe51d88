// The restart screen headless: the progress is erased only after both confirmations, once per
// opening, and the save file then holds the one fresh level record.
#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/flow/button_control.h"
#include "game/menus/ui_home.h"
#include "game/menus/ui_restart.h"
#include "game/progress/player_data.h"
#include "tests/game/menus/menu_walk.h"

#include <gtest/gtest.h>

namespace Gribo::menus_test {
namespace {

// Progress worth losing: three known levels, a character found.
void MakeProgress(PlayerData& progress)
{
    progress.DiscoverNewLevel(1);
    progress.DiscoverNewLevel(2);
    progress.GetLevelByNumber(1)->AddToScoreCoins(4);
    progress.p_hammerFound(true);
    progress.p_playedLevel(2);
    // Unlike the rest, this value must survive the erasing, so it is set to something
    // recognisable.
    progress.p_musicVolume(-9.0f);
}

// The path must name an object that carries a ButtonControl, as the result is dereferenced at
// once.
ButtonControl& ControlOf(MenuWalk& walk, const std::string& path)
{
    return *walk.Ui(path).GetComponent<ButtonControl>();
}

TEST(RestartScreenTest, ErasesOnlyAfterBothConfirmationsAndOncePerOpening)
{
    MenuWalk walk;
    walk.BootToInteractiveHome();
    PlayerData& progress = walk.Progress();
    MakeProgress(progress);
    // Later checks compare with this count plus one, so they do not depend on its starting value.
    const int restarts = progress.p_restartsNumber();
    walk.OpenRestart();
    EXPECT_FALSE(walk.Shown("Restart/Card/BtnSure"));
    EXPECT_FALSE(walk.Shown("Restart/Card/OK"));

    walk.Press("Restart/Card/BtnRestart");
    ASSERT_TRUE(walk.StepUntilShown("Restart/Card/BtnSure", 60));
    EXPECT_EQ(walk.Restart().CurrentStep(), 1);
    EXPECT_EQ(progress.p_levels().size(), 3u) << "one confirmation erases nothing";

    // Shown is not yet pressable: the button is still growing in, and Press would fail until its
    // centre catches the pointer.
    ASSERT_TRUE(walk.Game().StepUntil([&] { return walk.UnderPointer("Restart/Card/BtnSure"); }, 60));
    walk.Press("Restart/Card/BtnSure");
    // One frame after the press the step is already 2 while all three levels are still there. The
    // erasing comes later, by the time OK shows.
    walk.Game().Step();
    EXPECT_EQ(walk.Restart().CurrentStep(), 2);
    EXPECT_EQ(progress.p_levels().size(), 3u) << "erased before the press animation was seen";
    ASSERT_TRUE(walk.StepUntilShown("Restart/Card/OK", 60));
    EXPECT_EQ(progress.p_levels().size(), 1u);
    EXPECT_EQ(progress.p_restartsNumber(), restarts + 1);
    for (const char* button : {"Restart/Card/BtnRestart", "Restart/Card/BtnSure"})
    {
        EXPECT_FALSE(walk.Ui(button).GetComponent<engine::Button>()->m_interactable)
            << button << " still looks pressable once the progress is erased";
    }

    // Pressing the confirmation again in the same opening does not erase twice.
    walk.Restart().BtnSure(ControlOf(walk, "Restart/Card/BtnSure"));
    // Calls the handlers directly because both buttons are now not interactable. A click would
    // test only that flag, whereas this tests that the screen itself refuses a second erasing.
    walk.Restart().BtnRestart(ControlOf(walk, "Restart/Card/BtnRestart"));
    // Gives a delayed erasing time to happen before the count is checked again.
    walk.Game().Step(30);
    EXPECT_EQ(progress.p_restartsNumber(), restarts + 1);

    // A second PlayerData reads the save folder, so the checks below see what was written to disk
    // and not the object in memory.
    PlayerData reread;
    reread.InitSaveFile(walk.Game().DataFolder().Path());
    ASSERT_EQ(reread.p_levels().size(), 1u);
    const PlayerData::Level& level = *reread.p_levels()[0];
    // Compared as one vector so a failure prints all five values: level 0, not discovered, both
    // scores 0, and the reset mark set to 1.
    EXPECT_EQ((std::vector<int>{level.p_level(), level.p_discoveredOnMap(), level.p_score(),
                                level.p_scorePortals(), level.p_isReset()}),
              (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ(reread.p_restartsNumber(), restarts + 1);
    EXPECT_FALSE(reread.p_hammerFound());
    EXPECT_EQ(reread.p_playedLevel(), 0);
    EXPECT_FLOAT_EQ(reread.p_musicVolume(), -9.0f) << "the volumes stay";
}

TEST(RestartScreenTest, BackAfterTheFirstConfirmationKeepsTheProgressAndTheNextOpeningStartsOver)
{
    MenuWalk walk;
    walk.BootToInteractiveHome();
    MakeProgress(walk.Progress());
    walk.OpenRestart();
    walk.Press("Restart/Card/BtnRestart");
    ASSERT_TRUE(walk.StepUntilShown("Restart/Card/BtnSure", 60));
    walk.CloseScreen("Restart");
    // CloseScreen waits only for the restart screen to go; home must take presses again before
    // OpenRestart can press its button.
    ASSERT_TRUE(walk.Game().StepUntil([&] { return walk.Home().IsButtonInteractive(); }, 60));
    EXPECT_EQ(walk.Progress().p_levels().size(), 3u);

    walk.OpenRestart();
    // The first confirmation had moved the step to 1; leaving must forget it, or a single press in
    // the next opening could erase the progress.
    EXPECT_EQ(walk.Restart().CurrentStep(), 0);
    EXPECT_FALSE(walk.Shown("Restart/Card/BtnSure"));
}

} // namespace
} // namespace Gribo::menus_test
