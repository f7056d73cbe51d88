// The gamepad on the world map and in a level: the focus goes from island to island in level order
// with the camera after it, up reaches the home button, A taps an island as a finger does, and in
// the level Start pauses while B, which pushes the ball, does not.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_service.h"
#include "game/flow/game_assets.h"
#include "game/flow/game_manager.h"
#include "game/level/panel_pause.h"
#include "game/map/island.h"
#include "game/map/island_focus.h"
#include "game/map/map_manager.h"
#include "game/progress/player_data.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using engine::GamepadState;
using State = GameManager::State;

// Drives a whole headless game by gamepad. Each test gets its own game, so discoveries made in one
// do not carry over to the next.
class IslandFocusTest : public testing::Test
{
protected:
    PlayerData& Player() { return PlayerDataAsset(game.Engine()); }
    // A mask that can't be found counts as not shown, so a scene without one does not block
    // Arrived.
    bool MaskShown()
    {
        engine::SceneObject* mask = game.Find("MainUI", "TransitionCanvas/TransitionMask");
        return mask != nullptr && mask->ActiveSelf();
    }
    // The state alone is not enough, since the transition mask may still cover the screen; both
    // must hold within 900 steps.
    bool Arrived(State state)
    {
        return game.StepUntil([&] { return GameManager::GetCurrentState() == state && !MaskShown(); }, 900);
    }
    // Returns void because the ASSERT macros leave a function without a value. The order matters:
    // boot, transition, mask gone, map interactable, then 40 more steps before the first input.
    void ToTheMap()
    {
        ASSERT_TRUE(game.BootToHome());
        GameManager::StartTransition(State::Map);
        ASSERT_TRUE(Arrived(State::Map));
        ASSERT_TRUE(game.StepUntil([] { return MapManager::IsInteractable(); }));
        game.Step(40);
    }
    // Levels count from 0 and island objects from 1, so level 0 is "Island1". Gives null if the
    // object or its component is missing.
    Island* IslandOf(int level)
    {
        engine::SceneObject* object = game.Find("Map", "Islands/Island" + std::to_string(level + 1));
        return object != nullptr ? object->GetComponent<Island>() : nullptr;
    }
    // Null means either that the map has no focus object or that no island is focused; after up is
    // pressed, the second is what the test looks for.
    Island* Focused()
    {
        engine::SceneObject* object = game.Find("Map", "IslandFocus");
        return object != nullptr ? object->GetComponent<IslandFocus>()->Focused() : nullptr;
    }
    engine::Vector3 CameraTarget() { return game.Find("Map", "CameraTarget")->GetTransform().Position(); }
    // The pointer to member picks the button. The step after the press lets the game handle it, so
    // a test can check the result right after the call.
    void Pad(bool GamepadState::*button)
    {
        game.PressPad(button);
        game.Step();
    }

    testing_support::HeadlessGame game;
};

TEST_F(IslandFocusTest, LeftAndRightGoFromIslandToIslandInLevelOrderWithTheCameraAfterThem)
{
    // Levels 1 and 2 are both discovered and marked as shown on the map, which together with level
    // 0 gives three islands to move between.
    for (int level : {1, 2})
    {
        Player().DiscoverNewLevel(level);
        Player().GetLevelByNumber(level)->p_discoveredOnMap(true);
    }
    ToTheMap();
    Pad(&GamepadState::m_dpadRight);
    ASSERT_EQ(Focused(), IslandOf(0)) << "the first input shows the island the camera looks at";
    Pad(&GamepadState::m_dpadRight);
    ASSERT_EQ(Focused(), IslandOf(1));
    // Only x and z are compared; the height of the camera's target is left open.
    EXPECT_FLOAT_EQ(CameraTarget().x, IslandOf(1)->GetTransformPosition().x);
    EXPECT_FLOAT_EQ(CameraTarget().z, IslandOf(1)->GetTransformPosition().z);
    Pad(&GamepadState::m_dpadRight);
    // The presses to the right lead to islands 0, 1 and 2, and this fourth one has nowhere further
    // to go, so the focus stays on 2.
    Pad(&GamepadState::m_dpadRight);
    EXPECT_EQ(Focused(), IslandOf(2)) << "the last island holds the focus";
    Pad(&GamepadState::m_dpadLeft);
    EXPECT_EQ(Focused(), IslandOf(1));

    Pad(&GamepadState::m_dpadUp);
    // The focus is handed over, not shared: the island focus is empty while the UI navigation
    // holds the home button.
    EXPECT_EQ(Focused(), nullptr);
    engine::Selectable* focused = game.Ui().Navigation().Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(&focused->GetObject(), game.Find("Map", "MapCanvas/BtnHome"));
    Pad(&GamepadState::m_dpadDown);
    EXPECT_NE(Focused(), nullptr) << "down from the button goes back to the islands";
}

TEST_F(IslandFocusTest, ATapsTheIslandThenStartPausesTheLevelAndBDoesNot)
{
    ToTheMap();
    Island* first = IslandOf(0);
    // The first A press must find the island unrevealed, or it would not show the difference
    // between revealing and entering.
    ASSERT_FALSE(first->p_currentLevel()->p_discoveredOnMap());
    Pad(&GamepadState::m_dpadRight);
    Pad(&GamepadState::m_buttonA);
    EXPECT_TRUE(first->p_currentLevel()->p_discoveredOnMap()) << "the first press reveals it, as a tap";
    game.Step(60);
    // After 60 steps the game is still on the map, so the first press only revealed the island;
    // the second one enters the level.
    EXPECT_EQ(GameManager::GetCurrentState(), State::Map);
    Pad(&GamepadState::m_buttonA);
    ASSERT_TRUE(Arrived(State::Level));

    engine::SceneObject* pause = game.Find("Level01", "PlayerCanvas/BtnPause");
    ASSERT_NE(pause, nullptr);
    // The pause button becomes active only once play has begun, so waiting for it keeps the next
    // presses out of the level's opening.
    ASSERT_TRUE(game.StepUntil([&] { return pause->ActiveInHierarchy(); }, 900));
    game.Step(30);
    // Reads the time scale anew at each call, as the checks below compare it before, during and
    // after the pause.
    const auto time = [&] { return game.Engine().GetTime().TimeScale(); };
    Pad(&GamepadState::m_buttonB);
    game.Step(30);
    EXPECT_EQ(time(), 1.0f) << "in play B belongs to the ball (its push), not to the way back";
    EXPECT_EQ(game.Ui().Navigation().Focused(), nullptr) << "nothing of the level in play takes the focus";

    Pad(&GamepadState::m_buttonStart);
    EXPECT_EQ(time(), 0.0f);
    engine::SceneObject* panel = game.Find("Level01", "PanelsCanvas/PanelPause");
    ASSERT_NE(panel, nullptr);
    // B is pressed only once the panel accepts input; before that the press could be lost and the
    // wait below would run out.
    ASSERT_TRUE(game.StepUntil([&] { return panel->GetComponent<PanelPause>()->p_isInteractable(); }, 300));
    Pad(&GamepadState::m_buttonB);
    EXPECT_TRUE(game.StepUntil([&] { return time() == 1.0f; }, 300))
        << "on the panel B is its way back to play";
}

} // namespace
} // namespace Gribo
