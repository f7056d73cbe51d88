// The player's debug label is a developer's overlay: off in normal play, F3 turns it on and off.
#include "engine/core/scene_object.h"
#include "game/player/imgui.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

TEST(DebugLabelTest, HiddenUntilF3AndF3AgainHidesIt)
{
    testing_support::HeadlessGame game;
    IMGUI::SetShown(false);
    ASSERT_NE(game.Start("Sandbox"), nullptr);
    game.Step(3);
    EXPECT_FALSE(IMGUI::Shown()) << "normal play shows no debug label";

    game.PressKey(engine::KeyCode::F3);
    game.Step(2);
    EXPECT_TRUE(IMGUI::Shown());
    game.PressKey(engine::KeyCode::F3);
    game.Step(2);
    EXPECT_FALSE(IMGUI::Shown());
}

} // namespace
} // namespace Gribo
